#!/usr/bin/env python3
"""The last step of the page's build, on the gathered page folder: the game's WebAssembly and
its pictures and sounds packed with gzip (the page unpacks them, whatever the server does), the
service worker written with this build's id and files, and the whole folder as one zip.

Usage: finish_page.py PAGE_DIR SERVICE_WORKER_TEMPLATE ZIP_FILE
       finish_page.py --worker PAGE_DIR SERVICE_WORKER_TEMPLATE
"""
import base64
import hashlib
import json
import os
import subprocess
import sys
import zipfile

PACKED = ['glintrow.js', 'glintrow.wasm', 'glintrow.data', 'glintrow-play.data', 'glintrow-unplayed.data']
WORKER = 'service-worker.js'
MAX_ZIP_FILES = 999  # what game portals take in one upload
ZIP_TIME = (1980, 1, 1, 0, 0, 0)  # the same zip from the same files


# zopfli's gzip, a few per cent smaller than zlib's best, unpacked as any other.
ZOPFLI = ['zopfli', '--i5', '-c']


def pack(page, name):
    source = os.path.join(page, name)
    with open(source + '.gz', 'wb') as packed:
        subprocess.run(ZOPFLI + [source], stdout=packed, check=True)
    os.remove(source)


def files_under(page):
    found = []
    for folder, folders, names in os.walk(page):
        folders.sort()
        for name in sorted(names):
            found.append(os.path.relpath(os.path.join(folder, name), page).replace(os.sep, '/'))
    return found


def write_worker(page, template):
    # The files at the top of the folder are the page; the licence texts under licences/ and the
    # sources under sources/ are read on the network.
    files = sorted(name for name in os.listdir(page)
                   if os.path.isfile(os.path.join(page, name)) and name != WORKER)
    build = hashlib.sha256()
    listed = []
    for name in files:
        with open(os.path.join(page, name), 'rb') as file:
            digest = hashlib.sha256(file.read()).digest()
        build.update(name.encode() + b'\0' + digest)
        listed.append([name, 'sha256-' + base64.b64encode(digest).decode()])
    with open(template, encoding='utf-8') as file:
        text = file.read()
    text = text.replace("'@BUILD@'", json.dumps(build.hexdigest()[:16]))
    text = text.replace('@FILES@', json.dumps(listed, indent=0))
    with open(os.path.join(page, WORKER), 'w', encoding='utf-8') as file:
        file.write(text)


def write_zip(page, zip_file):
    names = files_under(page)
    if len(names) > MAX_ZIP_FILES:
        sys.exit(f'{zip_file}: {len(names)} files, more than a portal takes ({MAX_ZIP_FILES})')
    partial = zip_file + '.part'
    with zipfile.ZipFile(partial, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in names:
            entry = zipfile.ZipInfo(name, ZIP_TIME)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            with open(os.path.join(page, name), 'rb') as file:
                archive.writestr(entry, file.read())
    os.replace(partial, zip_file)


def main():
    if sys.argv[1] == '--worker':  # the service worker alone, for a page changed by hand
        write_worker(*sys.argv[2:])
        return
    page, template, zip_file = sys.argv[1:]
    for name in PACKED:
        pack(page, name)
    write_worker(page, template)
    write_zip(page, zip_file)


if __name__ == '__main__':
    main()
