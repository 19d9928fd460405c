#!/usr/bin/env bash
# The page's licences page against the tree: it names every library the page is built from at the
# version built, every patch the game applies to them, and every file it links to is beside it.
# Usage: licences_list.sh PAGE_DIR
set -uo pipefail
PAGE=$(realpath "$1")
ROOT=$(realpath "$(dirname "$0")/../..")
HTML=$PAGE/licences.html
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The pinned packages, NAME=VERSION, as scripts/web-sources.sh lists them.
mapfile -t pinned < <(sed -n '/^packages=(/,/^)/{//!p}' "$ROOT/scripts/web-sources.sh" | grep -oE '[a-z0-9.+-]+=[^ ]+')
[[ ${#pinned[@]} -gt 0 ]] || fail "no pinned packages found in scripts/web-sources.sh"
for package in "${pinned[@]}"; do
    line="Debian source package ${package%%=*} ${package#*=}"
    grep -qF -- "$line" "$HTML" || fail "licences.html lacks '$line'"
done

patches=("$ROOT"/web/*/patches/*.patch)
for patch in "${patches[@]}"; do
    name=${patch#"$ROOT"/}
    grep -qF -- "$name" "$HTML" || fail "licences.html does not name $name"
done

mapfile -t links < <(grep -oE 'href="[^"#:]+"' "$HTML" | sed 's/^href="//; s/"$//')
for link in "${links[@]}"; do
    [[ -e $PAGE/$link ]] || fail "licences.html links to $link, which is not in $PAGE"
done
echo "licences.html: ${#pinned[@]} packages, ${#patches[@]} patches, ${#links[@]} links checked"
[[ $failures -eq 0 ]]
