#!/usr/bin/python3
"""The VS Code extension in a real VS Code: code-server on 127.0.0.1 with the .vsix and the test's
companion extension installed, its workbench opened in headless Chromium so that the extension
host starts. The companion (companion/extension.js) runs Check add-on, opens a copy of an add-on,
reads the diagnostics, hovers, applies a quick fix, opens the preview and saves; this compares
what it saw with the tool's own check --format=json and preview, and takes a screenshot of the
window with the Problems panel. With --without-tool the tool is nowhere to be found, and the
workbench must show the extension's notification that says so.

    vscode_session.py --code-server PREFIX --tool onlinefileconfig --vsix EXTENSION.vsix
                      --companion COMPANION.vsix --addon FOLDER --work DIR [--screenshot FILE.png]
                      [--chromium PATH] [--chromedriver PATH] [--without-tool]
"""

import argparse
import json
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.request
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.common.exceptions import WebDriverException

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def reported(tool, addon):
    """check's diagnostics on the add-on's file, as the companion writes them, and its table."""
    checked = subprocess.run([tool, "check", str(addon), "--format=json"], capture_output=True, text=True,
                             check=False)
    report = json.loads(checked.stdout)["files"][0]
    lines = [f'{d["line"]}:{d["column"]}: {d["severity"]}: {d["message"]} [{d["rule"]}]'
             for d in report["diagnostics"]]
    return sorted(lines), [entry["tag"] for entry in report["table"]]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def code_server_command(prefix, work):
    return [str(prefix / "node/bin/node"), str(prefix / "code-server/out/node/entry.js"),
            "--user-data-dir", str(work / "data"), "--extensions-dir", str(work / "extensions")]


def environment(prefix, tool, work, with_tool):
    env = {key: value for key, value in os.environ.items() if not key.startswith(("VSCODE_", "ELECTRON_"))}
    # The tool is found on PATH, as an author who installed it has it: VS Code takes the
    # extensions' environment from a login shell, which reads the profile.
    tool_folder = pathlib.Path(tool).resolve().parent
    env["PATH"] = os.pathsep.join(([str(tool_folder)] if with_tool else []) + [str(prefix / "node/bin"), "/usr/bin", "/bin"])
    (work / "home").mkdir(parents=True, exist_ok=True)
    (work / "home/.profile").write_text(f'PATH="{tool_folder}:$PATH"\n' if with_tool else "")
    env["SHELL"] = "/bin/bash"
    env.update(HOME=str(work / "home"), TMPDIR=str(work / "tmp"), XDG_CONFIG_HOME=str(work / "home/config"),
               XDG_DATA_HOME=str(work / "home/data"), XDG_CACHE_HOME=str(work / "home/cache"),
               XDG_RUNTIME_DIR=str(work / "home/run"), REZ_VSCODE_SESSION=str(work / "session.json"))
    return env


def install(prefix, work, env, vsixes):
    command = code_server_command(prefix, work)
    for vsix in vsixes:
        command += ["--install-extension", str(vsix)]
    installed = subprocess.run(command, env=env, capture_output=True, text=True, check=False, timeout=120)
    if installed.returncode != 0:
        sys.exit(f"installing the extensions failed:\n{installed.stdout}\n{installed.stderr}")


def shipped_tool(vsix):
    """Where the .vsix looks for the tool before PATH."""
    with zipfile.ZipFile(vsix) as packed:
        if "extension/tool.json" not in packed.namelist():
            return ""
        return json.loads(packed.read("extension/tool.json"))["path"]


def write_settings(work, vsix, tool):
    user = work / "data/User"
    user.mkdir(parents=True, exist_ok=True)
    settings = {}
    # A tool installed on this machine where the package would put it is not the one under test.
    shipped = shipped_tool(vsix)
    if shipped and os.path.exists(shipped):
        settings["onlinefileconfig.path"] = str(pathlib.Path(tool).resolve()) if tool else str(work / "no-tool")
    (user / "settings.json").write_text(json.dumps(settings | {
        "workbench.startupEditor": "none",
        "workbench.tips.enabled": False,
        "workbench.enableExperiments": False,
        "security.workspace.trust.enabled": False,
        "extensions.autoCheckUpdates": False,
        "extensions.autoUpdate": False,
        "update.mode": "none",
        "telemetry.telemetryLevel": "off",
        "window.commandCenter": False,
        "git.enabled": False,
        "git.openRepositoryInParentFolders": "never",
        "workbench.secondarySideBar.defaultVisibility": "hidden",
        "chat.disableAIFeatures": True,
    }, indent=2))


def wait_until_serving(port, server, seconds=60):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if server.poll() is not None:
            sys.exit(f"code-server exited with {server.returncode}")
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/healthz", timeout=2):
                return
        except OSError:
            time.sleep(0.2)
    sys.exit("code-server did not answer")


def start_browser(chromium, chromedriver, work):
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--disable-background-networking", "--no-first-run", "--window-size=1600,1000",
                     f"--user-data-dir={work / 'chromium'}"):
        options.add_argument(argument)
    options.binary_location = chromium
    return webdriver.Chrome(service=Service(chromedriver), options=options)


def wait_for_session(path, server, seconds=180):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if path.exists():
            return json.loads(path.read_text())
        if server.poll() is not None:
            sys.exit(f"code-server exited with {server.returncode}")
        time.sleep(0.5)
    sys.exit("the companion extension wrote nothing: see code-server.log and the extension host's log")


def drawn_cards(driver, seconds=30):
    """The cards that the preview's webview draws: its page lies in a frame within a frame."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        driver.switch_to.default_content()
        for outer in driver.find_elements(By.CSS_SELECTOR, "iframe.webview"):
            try:
                driver.switch_to.frame(outer)
                for inner in driver.find_elements(By.CSS_SELECTOR, "iframe"):
                    driver.switch_to.frame(inner)
                    tags = [card.get_attribute("data-tag") for card in driver.find_elements(By.CSS_SELECTOR, "article.card")
                            if card.is_displayed()]
                    if tags:
                        driver.switch_to.default_content()
                        return tags
                    driver.switch_to.parent_frame()
            except WebDriverException:
                pass
            driver.switch_to.default_content()
        time.sleep(0.5)
    return []


def notification(driver, seconds=30):
    """The text of the workbench's notification from the extension."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        driver.switch_to.default_content()
        for message in driver.find_elements(By.CSS_SELECTOR, ".notification-list-item-message"):
            if "onlinefileconfig" in message.text:
                return message.text
        time.sleep(0.5)
    return ""


def run_session(args, work, env):
    port = free_port()
    log = open(work / "code-server.log", "w")
    server = subprocess.Popen(code_server_command(args.code_server, work) + [
        "--bind-addr", f"127.0.0.1:{port}", "--auth", "none", "--disable-telemetry", "--disable-update-check",
        "--disable-workspace-trust", "--disable-getting-started-override", "--ignore-last-opened"],
        env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    driver = None
    try:
        wait_until_serving(port, server)
        os.environ["TMPDIR"] = env["TMPDIR"]
        driver = start_browser(args.chromium, args.chromedriver, work)
        driver.get(f"http://127.0.0.1:{port}/?folder={work / 'addon'}")
        seen = wait_for_session(work / "session.out.json", server)
        if args.without_tool:
            seen["notification"] = notification(driver)
        else:
            seen["drawnCards"] = drawn_cards(driver)
        if args.screenshot:
            driver.save_screenshot(str(args.screenshot))
        return seen
    finally:
        if driver:
            driver.quit()
        os.killpg(server.pid, signal.SIGTERM)
        try:
            server.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()
        log.close()


def compare(seen, args, addon, expected, tags):
    if "error" in seen:
        failures.append(f"the session failed: {seen['error']}")
        return
    listing = "\n  ".join(expected)
    expect(seen["checked"] == expected, "Check add-on shows:\n  " + "\n  ".join(seen["checked"])
           + f"\nbut check reports:\n  {listing}")
    expect(seen["checkCount"] == len(expected), f"Check add-on counted {seen['checkCount']}, check {len(expected)}")
    expect(seen["shown"] == expected, "the language server shows:\n  " + "\n  ".join(seen["shown"])
           + f"\nbut check reports:\n  {listing}")
    expect("The host reads `no` as **true**" in seen["hover"], f"hover: {seen['hover']!r}")
    expect(seen["fix"] == 'Replace "no" with "false"', f"no such quick fix among {seen['actions']}")
    expect('allowShare="false"' in seen["line"], f"the fix left the line as {seen['line']!r}")
    after, _ = reported(args.tool, addon)
    expect(len(after) == len(expected) - 1, f"check finds {len(after)} after the fix, {len(expected)} before")
    expect(seen["shownAfterFix"] == after, "after the fix the editor shows:\n  " + "\n  ".join(seen["shownAfterFix"])
           + "\nbut check reports:\n  " + "\n  ".join(after))
    expect(seen["cards"] == tags, f"the preview's cards {seen['cards']}, check's table {tags}")
    expect(seen["drawnCards"] == tags, f"the webview draws the cards {seen['drawnCards']}, check's table {tags}")
    page = subprocess.run([args.tool, "preview", str(addon)], capture_output=True, text=True, check=False).stdout
    expect(seen["pageAfterSave"] == page, "the preview after saving is not preview's page of the saved file")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--code-server", type=pathlib.Path, required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--vsix", required=True)
    parser.add_argument("--companion", required=True)
    parser.add_argument("--addon", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    parser.add_argument("--screenshot", type=pathlib.Path)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    parser.add_argument("--without-tool", action="store_true",
                        help="no tool anywhere: the extension must say so in a notification")
    args = parser.parse_args()

    work = args.work.resolve()
    shutil.rmtree(work, ignore_errors=True)
    for folder in ("tmp", "home/run"):
        (work / folder).mkdir(parents=True)
    (work / "home/run").chmod(0o700)
    addon = work / "addon"
    shutil.copytree(args.addon, addon)
    file = addon / "res/onlinefileconfig.xml"
    expected, tags = reported(args.tool, addon)
    (work / "session.json").write_text(json.dumps({"addon": str(addon), "file": str(file),
        "output": str(work / "session.out.json"), "withoutTool": args.without_tool}))

    env = environment(args.code_server, args.tool, work, not args.without_tool)
    install(args.code_server, work, env, [args.vsix, args.companion])
    write_settings(work, args.vsix, "" if args.without_tool else args.tool)
    seen = run_session(args, work, env)
    if args.without_tool:
        expect(not seen.get("client"), "a language server runs without the tool")
        expect(seen["notification"].startswith("onlinefileconfig cannot start: no onlinefileconfig was found")
               or "onlinefileconfig.path names" in seen["notification"],
               f"the notification says {seen['notification']!r}")
        print(f"notification: {seen['notification']}")
        compared = "the notification"
    else:
        compare(seen, args, addon, expected, tags)
        compared = f"{len(expected)} diagnostics"

    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{compared} compared, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
