#!/usr/bin/env python3
"""The last steps of the page's build, on the gathered page folder.

finish_page.py PAGE_DIR SERVICE_WORKER_TEMPLATE
    The game's script given an id for its data made from the data; the game's WebAssembly and
    its pictures and sounds packed with gzip (the page unpacks them, whatever the server does);
    every file the page loads moved into a folder named after their content, game-<hash>/, which
    index.html's <base> points to, so that a browser never meets a file of one build with a file
    of another under the same name; the service worker written with this build's id and files.
finish_page.py --worker PAGE_DIR SERVICE_WORKER_TEMPLATE
    The same for a finished page changed by hand: its game folder named again after its content,
    index.html and the manifest pointed at it, the service worker written again.
finish_page.py --zip PAGE_DIR ZIP_FILE
    The whole folder as one zip, once all that goes with the page (its sources) is in it.
"""
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import uuid
import zipfile

# The emscripten file packager gives the data a random id at each link; one made from the data
# itself keeps a rebuild of the same game the same build, byte for byte, and its players' cache.
PACKAGE_ID = re.compile(rb'"package_uuid":"[0-9a-f-]{36}"')
PACKED = ['glintrow.js', 'glintrow.wasm', 'glintrow.data', 'glintrow-play.data', 'glintrow-unplayed.data']
INDEX = 'index.html'
WORKER = 'service-worker.js'
MANIFEST = 'manifest.webmanifest'
# The files at the top of the folder that keep their names: the address the player knows, the
# worker that must stay at it, the manifest that names the app's address, and the licences page
# with the licence texts and sources it links to. Every other file at the top is the build's.
STAYING = {INDEX, WORKER, MANIFEST, 'licences.html'}
GAME_FOLDER = re.compile(r'game-[0-9a-f]{12}')
MAX_ZIP_FILES = 999  # what game portals take in one upload
ZIP_TIME = (1980, 1, 1, 0, 0, 0)  # the same zip from the same files


# zopfli's gzip, a few per cent smaller than zlib's best, unpacked as any other.
ZOPFLI = ['zopfli', '--i5', '-c']


def pack(page, name):
    source = os.path.join(page, name)
    with open(source + '.gz', 'wb') as packed:
        subprocess.run(ZOPFLI + [source], stdout=packed, check=True)
    os.remove(source)


def settle_package_id(page):
    script = os.path.join(page, 'glintrow.js')
    data_id = uuid.UUID(bytes=sha256(os.path.join(page, 'glintrow.data'))[:16])
    with open(script, 'rb') as file:
        text, found = PACKAGE_ID.subn(f'"package_uuid":"{data_id}"'.encode(), file.read())
    if found != 1:
        sys.exit(f'{script}: {found} data ids, not one')
    with open(script, 'wb') as file:
        file.write(text)


def files_under(page):
    found = []
    for folder, folders, names in os.walk(page):
        folders.sort()
        for name in sorted(names):
            found.append(os.path.relpath(os.path.join(folder, name), page).replace(os.sep, '/'))
    return found


def read(path):
    with open(path, encoding='utf-8') as file:
        return file.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8') as file:
        file.write(text)


def sha256(path):
    with open(path, 'rb') as file:
        return hashlib.sha256(file.read()).digest()


def digests(folder, names):
    """Each file's name beside its SHA-256, for the files of folder with those names."""
    return [(name, sha256(os.path.join(folder, name))) for name in names]


def content_hash(named_digests, length):
    """A name for files of this content: their names and digests hashed, cut to length."""
    build = hashlib.sha256()
    for name, digest in named_digests:
        build.update(name.encode() + b'\0' + digest)
    return build.hexdigest()[:length]


def game_folder(page):
    found = [name for name in os.listdir(page) if GAME_FOLDER.fullmatch(name)]
    return found[0] if found else None


def gather_game_folder(page):
    """The build's files at the top of the folder moved into game-<hash>/; a folder already
    there is named again after its content. Returns its name."""
    folder = game_folder(page)
    if folder is None:
        folder = 'game-new'
        os.mkdir(os.path.join(page, folder))
        for name in sorted(os.listdir(page)):
            path = os.path.join(page, name)
            if os.path.isfile(path) and name not in STAYING:
                os.replace(path, os.path.join(page, folder, name))
    gathered = os.path.join(page, folder)
    named = 'game-' + content_hash(digests(gathered, files_under(gathered)), 12)
    if named != folder:
        shutil.rmtree(os.path.join(page, named), ignore_errors=True)
        os.replace(os.path.join(page, folder), os.path.join(page, named))
    return named


def point_at(page, folder):
    """index.html's relative addresses resolve in the game folder, but for the files that stay
    beside it; the manifest's icons are in the game folder."""
    built = set(os.listdir(os.path.join(page, folder)))
    index = read(os.path.join(page, INDEX))
    base = f'<base href="{folder}/">'
    if '<base ' in index:
        index = re.sub(r'<base href="[^"]*">', base, index)
    else:
        index = index.replace('<meta charset="utf-8">\n', f'<meta charset="utf-8">\n{base}\n', 1)
        index = re.sub(r'(href|src)="(%s)"' % '|'.join(map(re.escape, STAYING - {WORKER})),
                       r'\1="../\2"', index)
    write(os.path.join(page, INDEX), index)
    manifest = os.path.join(page, MANIFEST)
    text = GAME_FOLDER.sub(folder, read(manifest))
    text = re.sub(r'"src": "([^"/]+)"',
                  lambda match: f'"src": "{folder}/{match[1]}"' if match[1] in built else match[0], text)
    write(manifest, text)


def write_worker(page, template, folder):
    # The page's own files: those at the top of the folder and its game folder. The licence texts
    # under licences/ and the sources under sources/ are read on the network.
    files = sorted(name for name in os.listdir(page)
                   if os.path.isfile(os.path.join(page, name)) and name != WORKER)
    files += [f'{folder}/{name}' for name in files_under(os.path.join(page, folder))]
    named_digests = digests(page, files)
    listed = [[name, 'sha256-' + base64.b64encode(digest).decode()]
              for name, digest in named_digests]
    text = read(template)
    text = text.replace("'@BUILD@'", json.dumps(content_hash(named_digests, 16)))
    text = text.replace("'@GAME_FOLDER@'", json.dumps(folder))
    text = text.replace('@FILES@', json.dumps(listed, indent=0))
    write(os.path.join(page, WORKER), text)


def name_build(page, template):
    folder = gather_game_folder(page)
    point_at(page, folder)
    write_worker(page, template, folder)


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
    if sys.argv[1] == '--worker':
        name_build(*sys.argv[2:])
    elif sys.argv[1] == '--zip':
        write_zip(*sys.argv[2:])
    else:
        page, template = sys.argv[1:]
        settle_package_id(page)
        for name in PACKED:
            pack(page, name)
        name_build(page, template)


if __name__ == '__main__':
    main()
