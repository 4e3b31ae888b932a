#!/usr/bin/python3
"""What the .vsix holds: the extension's code, its schema, the project's licence and every npm
package it ships with that package's own licence file and licence name (the lock file's).

    vsix_contents.py EXTENSION.vsix --license LICENSE --schema onlinefileconfig.xsd --lock package-lock.json
"""

import argparse
import json
import re
import sys
import zipfile

LICENCE_FILE = re.compile(r"^(licen[cs]e|copying)(\.(md|txt))?$", re.IGNORECASE)
PACKAGE_ROOT = re.compile(r"^extension/((?:node_modules/(?:@[^/]+/)?[^/]+/)+)package\.json$")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vsix")
    parser.add_argument("--license", required=True)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--lock", required=True)
    args = parser.parse_args()
    failures = []
    with zipfile.ZipFile(args.vsix) as packed:
        names = set(packed.namelist())
        with open(args.license, "rb") as licence:
            if packed.read("extension/LICENSE.txt") != licence.read():
                failures.append("extension/LICENSE.txt is not the project's LICENSE")
        with open(args.schema, "rb") as schema:
            if packed.read("extension/schema/onlinefileconfig.xsd") != schema.read():
                failures.append("the schema in the package is not schema/onlinefileconfig.xsd")
        for needed in ("extension/package.json", "extension/src/extension.js", "extension.vsixmanifest"):
            if needed not in names:
                failures.append(f"{needed} is missing")
        with open(args.lock) as lock:
            locked = json.load(lock)["packages"]
        shipped = sorted(match.group(1) for name in names if (match := PACKAGE_ROOT.match(name)))
        for folder in shipped:
            files = [name[len("extension/" + folder):] for name in names if name.startswith("extension/" + folder)]
            if not any(LICENCE_FILE.match(file) for file in files):
                failures.append(f"{folder} ships without its licence file")
            declared = json.loads(packed.read(f"extension/{folder}package.json")).get("license")
            expected = locked.get(folder.rstrip("/"), {}).get("license")
            if not declared or declared != expected:
                failures.append(f"{folder}: licence {declared!r}, the lock file says {expected!r}")
            if locked.get(folder.rstrip("/"), {}).get("dev"):
                failures.append(f"{folder} is only for building the package")
        if not any(folder == "node_modules/vscode-languageclient/" for folder in shipped):
            failures.append("vscode-languageclient is not in the package")
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(shipped)} npm packages, each with its licence: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
