#!/usr/bin/env python3
"""Makes the zip for players: one folder named like the zip, holding the executable, the
pictures in 画像, the fallback font with its licence, the game's licence, the read-me and
the licences of the libraries built in. Text files get Windows line ends, and the read-me
a byte-order mark, so that Notepad shows them right. Names are stored as UTF-8.

    make_zip.py ZIP EXE PICTURES FONT FONT_LICENCE LICENCE README VERSION LIBRARY_LICENCES
"""
import os
import sys
import time
import zipfile


def text(path, bom=False, replace=None):
    data = open(path, encoding="utf-8").read()
    for old, new in (replace or {}).items():
        data = data.replace(old, new)
    data = data.replace("\r\n", "\n").replace("\n", "\r\n")
    return ("\ufeff" if bom else "").encode("utf-8") + data.encode("utf-8")


def main(args):
    if len(args) != 9:
        sys.exit(__doc__)
    zip_path, exe, pictures, font, font_licence, licence, readme, version, libraries = args
    top = os.path.basename(zip_path)[: -len(".zip")]
    stamp = int(os.environ.get("SOURCE_DATE_EPOCH", time.time()))
    date = time.gmtime(max(stamp, 315532800))[:6]  # zip dates begin in 1980
    entries = [
        ("milfarne.exe", open(exe, "rb").read()),
        ("ipag.ttf", open(font, "rb").read()),
        ("IPA_Font_License.txt", text(font_licence)),
        ("LICENSE.txt", text(licence)),
        ("README.txt", text(readme, bom=True, replace={"@VERSION@": version})),
    ]
    for name in sorted(os.listdir(pictures)):
        if name.endswith(".png"):
            entries.append(("画像/" + name, open(os.path.join(pictures, name), "rb").read()))
    for name in sorted(os.listdir(libraries)):
        entries.append(("licences/" + name, text(os.path.join(libraries, name))))
    partial = zip_path + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(top + "/" + name, date)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
    os.replace(partial, zip_path)


if __name__ == "__main__":
    main(sys.argv[1:])
