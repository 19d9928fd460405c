#!/usr/bin/env python3
"""The page draws its text and reads its pictures with SDL_ttf and SDL_image only: no file of its
own under web/ includes the headers of FreeType, libjpeg, libpng, zlib or stb_image, or defines a
function of SDL_ttf's or SDL_image's (TTF_..., IMG_...).
Usage: only_libraries_decode.py [TREE]   (the tree to look at; this one by default)"""
import re
import sys
from pathlib import Path

# (what a file of web/ must not hold, the pattern that finds it)
FORBIDDEN = [
    ("an include of FreeType", re.compile(r'#\s*include\s*[<"](ft2build\.h|freetype/)')),
    ("an include of FreeType's headers by macro", re.compile(r"#\s*include\s+FT_\w+_H")),
    ("an include of libjpeg", re.compile(r'#\s*include\s*[<"](jpeglib|jerror|turbojpeg)\.h')),
    ("an include of libpng", re.compile(r'#\s*include\s*[<"](png|pngconf|pnglibconf)\.h')),
    ("an include of zlib", re.compile(r'#\s*include\s*[<"]zlib\.h')),
    ("an include of stb_image", re.compile(r'#\s*include\s*[<"]stb_image')),
    ("a definition of an SDL_ttf or SDL_image function",
     re.compile(r"^[\w \t\*]*\b(?:TTF|IMG)_\w+\s*\([^;{]*\)\s*\{", re.MULTILINE)),
]


def main(tree):
    web = Path(tree).resolve() / "web"
    sources = sorted(path for path in web.rglob("*")
                     if path.is_file() and path.suffix in {".c", ".cpp", ".h", ".hpp", ".js"})
    failures = [f"{path.relative_to(web.parent)}: {what}"
                for path in sources for what, pattern in FORBIDDEN
                if pattern.search(path.read_text(errors="replace"))]
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(sources)} files of web/ looked at, {len(failures)} decoding of their own")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]))
