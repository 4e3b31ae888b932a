#!/usr/bin/python3
"""Writes a ZIP's files again in name order, each with the same fixed time and mode, so that the
archive depends on the files' bytes only (vsce stamps its own files with the time of packing).

    repack.py INPUT.zip OUTPUT.zip
"""

import sys
import zipfile


def main(source, target):
    with zipfile.ZipFile(source) as packed, \
            zipfile.ZipFile(target, "w", compression=zipfile.ZIP_DEFLATED) as repacked:
        for name in sorted(info.filename for info in packed.infolist() if not info.is_dir()):
            entry = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            entry.external_attr = 0o100644 << 16
            entry.create_system = 3
            entry.compress_type = zipfile.ZIP_DEFLATED
            repacked.writestr(entry, packed.read(name), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
