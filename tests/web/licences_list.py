#!/usr/bin/env python3
"""The page's licences page against the table of its libraries (web/libraries.tsv): it names
every library at the version built and the game's patches to it, links each licence file and,
where the licence asks for them, the sources beside the page; and every file it links to is there.
Usage: licences_list.py PAGE_DIR"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLE_FIELDS = ("name", "origin", "patches", "licences", "beside")


def libraries():
    """The table's rows as dicts, comments and blank lines left out."""
    for line in (ROOT / "web/libraries.tsv").read_text().splitlines():
        if line and not line.startswith("#"):
            fields = line.split("\t")
            if len(fields) != len(TABLE_FIELDS):
                sys.exit(f"FAIL: web/libraries.tsv: not {len(TABLE_FIELDS)} fields: {line!r}")
            yield dict(zip(TABLE_FIELDS, fields))


def expectations(library):
    """(what the page must show, why) for one library."""
    name, origin = library["name"], library["origin"]
    if origin.startswith("third_party/"):
        yield f"<code>{origin}/</code>", f"{name}'s folder of the tree"
    else:
        yield f"Debian source package {name} {origin}", f"{name} at its pinned version"
    for pair in library["licences"].split():
        copy = pair.split("=", 1)[1]
        yield f'href="licences/{copy}"', f"a link to {name}'s licence {copy}"
    patches = [] if library["patches"] == "-" else sorted(
        (ROOT / "web" / library["patches"] / "patches").glob("*.patch"))
    for patch in patches:
        yield f"<code>{patch.relative_to(ROOT)}</code>", f"the game's patch {patch.name}"
    if library["beside"] == "sources":
        version = origin.split(":", 1)[-1]  # file names drop the epoch
        yield f'href="sources/{name}_{version}.dsc"', f"a link to {name}'s source package"
        for patch in patches:
            yield (f'href="sources/patches/{library["patches"]}/{patch.name}"',
                   f"a link to the patch {patch.name} beside the page")


def main(page_dir):
    page = Path(page_dir).resolve()
    html = (page / "licences.html").read_text()
    failures = []
    rows = list(libraries())
    checked = 0
    for library in rows:
        for text, what in expectations(library):
            checked += 1
            if text not in html:
                failures.append(f"licences.html lacks {what}: {text}")
    links = re.findall(r'href="([^"#:]+)"', html)
    failures += [f"licences.html links to {link}, which is not in {page}"
                 for link in links if not (page / link).is_file()]
    linked = {link for link in links if link.startswith("licences/")}
    failures += [f"{path.relative_to(page)} is beside the page but licences.html does not link it"
                 for path in sorted((page / "licences").iterdir())
                 if str(path.relative_to(page)) not in linked]
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"licences.html: {len(rows)} libraries, {checked} names and links, "
          f"{len(links)} links to files checked")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
