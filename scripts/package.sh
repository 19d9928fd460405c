#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the tree with debhelper and leaves exactly one
# glintrow_VERSION_ARCH.deb in the output folder.
# Usage: scripts/package.sh [STAGING_DIR [OUTPUT_DIR]]   (default: build-package, dist)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
staging=$(realpath -m "${1:-$root/build-package}")
output=$(realpath -m "${2:-$root/dist}")
version=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=glintrow_${version}_${arch}.deb
source=$staging/glintrow-$version

# A clean tree: the files git knows of, tracked or new, as they are in the working copy; no build
# folder comes along. Outside a git clone, everything but build output.
rm -rf "$staging"
mkdir -p "$source"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -C "$root" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null |
        tar -C "$source" -xf -
else
    tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . |
        tar -C "$source" -xf -
fi
# Debian's tools want the packaging in debian/ at the top of the source.
cp -r "$root/packaging/debian" "$source/debian"

(cd "$source" && dpkg-buildpackage --build=binary --no-sign -j"${JOBS:-2}")

mkdir -p "$output"
rm -f "$output"/*.deb
cp "$staging/$deb" "$output/"
echo "Built $output/$deb"
