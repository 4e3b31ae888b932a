#!/usr/bin/python3
"""Opens an add-on's preview page in headless Chromium and checks it as a person would see it.

The page must load with no console error, fetch nothing and run no script; it must hold one card
per entry of the library's own table, in the host's key order; every icon the library resolves,
and every resource the add-on's icon.rcc holds, must be an image drawn at its decoded size, and
every other icon the entry names a placeholder that says why. The page holds each distinct
image once, in one style rule, however many icons show it. Optionally writes a screenshot of
the whole page.

    preview_in_browser.py --tool onlinefileconfig --folder ADDON --work DIR
                          [--qrc ADDON.qrc] [--screenshot FILE.png [--width PIXELS]] [--hostile]
                          [--chromium PATH] [--chromedriver PATH]
"""

import argparse
import base64
import json
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

CSP = "default-src 'none'; img-src data:; style-src 'unsafe-inline'"
RESOURCE_ATTRIBUTES = ("icoResPath", "svgPath", "svg24Path")

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def bundle_resources(qrc):
    """The resource paths (":/prefix/alias") of the .qrc that the add-on's icon.rcc is built from."""
    if not qrc:
        return set()
    paths = set()
    for resource in ElementTree.parse(qrc).getroot().iter("qresource"):
        prefix = resource.get("prefix", "/").rstrip("/")
        for entry in resource.iter("file"):
            paths.add(":" + prefix + "/" + (entry.get("alias") or entry.text))
    return paths


def library_table(tool, folder):
    shown = subprocess.run([tool, "show", "--json", folder], capture_output=True, text=True, check=False)
    return json.loads(shown.stdout) if shown.stdout.strip() else []


def start_browser(work, chromium, chromedriver):
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--disable-background-networking", "--disable-extensions", "--no-first-run",
                     "--window-size=1280,900", "--user-data-dir=" + str(work / "chromium-profile")):
        options.add_argument(argument)
    options.binary_location = chromium
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(chromedriver), options=options)


# The element's image is its CSS content: decoded apart, it must have the size the element is
# drawn at (the image's own, or narrowed to the frame keeping its shape). An element whose image
# did not load would be an empty span, of no size.
DRAWN_SIZE = """
const [element, done] = arguments;
const url = /^url\\("(data:image\\/[^"]+)"\\)$/.exec(getComputedStyle(element).content);
if (!url) { done(null); return; }
const decoded = new Image();
decoded.onload = () => {
    const frame = getComputedStyle(element.parentElement);
    const room = element.parentElement.clientWidth - parseFloat(frame.paddingLeft) - parseFloat(frame.paddingRight);
    const box = element.getBoundingClientRect();
    done([decoded.naturalWidth, decoded.naturalHeight, room, box.width, box.height]);
};
decoded.onerror = () => done([0, 0, 0, 0, 0]);
decoded.src = url[1];
"""


def check_image(image, where):
    drawn = image.parent.execute_async_script(DRAWN_SIZE, image)
    expect(drawn is not None, f"{where}: image without an embedded picture")
    if drawn is None:
        return
    natural_width, natural_height, room, width, height = drawn
    expect(natural_width > 0 and natural_height > 0, f"{where}: image not decoded ({drawn})")
    if natural_width > 0 and natural_height > 0:
        expected_width = min(natural_width, room)
        expected_height = natural_height * expected_width / natural_width
        expect(abs(width - expected_width) <= 1 and abs(height - expected_height) <= 1,
               f"{where}: image drawn at {width}x{height}, expected {expected_width}x{expected_height} ({drawn})")
    expect(image.get_attribute("role") == "img" and image.get_attribute("aria-label"),
           f"{where}: image without an accessible name")


IMAGE_RULES = """
const urls = [];
for (const sheet of document.styleSheets)
    for (const rule of sheet.cssRules)
        if (rule.style && rule.style.content.startsWith('url('))
            urls.push([rule.selectorText, rule.style.content]);
return urls;
"""


def check_images_once(driver):
    """Each distinct image is one rule of the page's style, and nothing else holds it."""
    rules = driver.execute_script(IMAGE_RULES)
    urls = [url for _, url in rules]
    expect(len(set(urls)) == len(urls), f"{len(urls) - len(set(urls))} images held twice in the style")
    used = {name for element in driver.find_elements(By.CSS_SELECTOR, ".image")
            for name in element.get_attribute("class").split() if name.startswith("img-")}
    expect(sorted("." + name for name in used) == sorted(selector for selector, _ in rules),
           f"image rules {[selector for selector, _ in rules]} for the classes in use {sorted(used)}")
    held = driver.page_source.count("data:image/")
    expect(held == len(rules), f"the page holds {held} embedded images, expected {len(rules)} distinct ones")


def check_icon(card, tag, attribute, expected_shown):
    where = f"<{tag}> {attribute}"
    figures = card.find_elements(By.CSS_SELECTOR, f'figure[data-attribute="{attribute}"]')
    if expected_shown is None:
        expect(not figures or figures[0].get_attribute("data-state") == "missing",
               f"{where}: shown although the entry names nothing the host finds")
        return
    expect(len(figures) == 1, f"{where}: {len(figures)} figures, expected one")
    if not figures:
        return
    images = figures[0].find_elements(By.CSS_SELECTOR, ".image")
    if expected_shown:
        expect(len(images) == 1, f"{where}: expected a loaded image")
        for image in images:
            check_image(image, where)
    else:
        placeholders = figures[0].find_elements(By.CSS_SELECTOR, ".placeholder")
        expect(not images and len(placeholders) == 1, f"{where}: expected a placeholder")
        for placeholder in placeholders:
            expect(placeholder.text.strip() and placeholder.get_attribute("aria-label"),
                   f"{where}: placeholder that does not say why")


def check_cards(driver, table, resources):
    cards = driver.find_elements(By.CSS_SELECTOR, "article.card")
    tags = [card.get_attribute("data-tag") for card in cards]
    expect(tags == [entry["tag"] for entry in table], f"cards {tags}, expected {[e['tag'] for e in table]}")
    for card, entry in zip(cards, table):
        # The library resolved icoPath when it handed the host a path; else the icon is missing.
        check_icon(card, entry["tag"], "icoPath", True if entry["icoPath"] else None)
        for attribute in RESOURCE_ATTRIBUTES:
            if entry[attribute]:
                check_icon(card, entry["tag"], attribute, entry[attribute] in resources)
    expect(not driver.find_elements(By.TAG_NAME, "img"), "an <img> that holds its own copy of an image")
    for image in driver.find_elements(By.CSS_SELECTOR, ".image"):
        check_image(image, "every image")
    check_images_once(driver)


def check_page_is_fenced(driver):
    csp = driver.find_elements(By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]')
    expect(len(csp) == 1 and csp[0].get_attribute("content") == CSP, "the page lacks its Content-Security-Policy")
    expect(driver.execute_script("return document.scripts.length") == 0, "the page holds a script")
    fetched = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    expect(fetched == [], f"the page fetched {fetched}")
    errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    expect(not errors, f"console errors: {errors}")


def check_hostile_values(driver):
    expect(driver.title.startswith("Online file types of"), f"a value changed the title to {driver.title!r}")
    text = driver.find_element(By.TAG_NAME, "body").text
    for literal in ("<script>document.title='scripted'</script>", "<iframe src=x>", "' onmouseover='alert(1)",
                    '" onmouseover="alert(2)'):
        expect(literal in text, f"{literal!r} is not shown as text")
    for element in ("iframe", "script", "object", "embed"):
        expect(not driver.find_elements(By.TAG_NAME, element), f"a value became a <{element}>")
    handlers = driver.execute_script("return [...document.querySelectorAll('*')].flatMap("
                                     "e => [...e.attributes].map(a => a.name)).filter(n => n.startsWith('on'))")
    expect(not handlers, f"a value became the attributes {handlers}")
    expect(driver.find_element(By.TAG_NAME, "body").is_displayed(), "a value's style hid the page")


def screenshot(driver, path, width):
    """The whole page as it lays out in a window of that width."""
    metrics = {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": False}
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
    metrics["height"] = int(driver.execute_cdp_cmd("Page.getLayoutMetrics", {})["cssContentSize"]["height"])
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(base64.b64decode(shot["data"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--qrc")
    parser.add_argument("--screenshot", type=pathlib.Path)
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    parser.add_argument("--hostile", action="store_true")
    args = parser.parse_args()

    args.work.mkdir(parents=True, exist_ok=True)
    page = (args.work / "preview.html").resolve()
    built = subprocess.run([args.tool, "preview", args.folder, "-o", str(page)], capture_output=True, text=True)
    if built.returncode != 0:
        sys.exit(f"preview exited with {built.returncode}: {built.stderr}")
    table = library_table(args.tool, args.folder)

    driver = start_browser(args.work, args.chromium, args.chromedriver)
    try:
        driver.get(page.as_uri())
        check_page_is_fenced(driver)
        check_cards(driver, table, bundle_resources(args.qrc))
        if args.hostile:
            check_hostile_values(driver)
        if args.screenshot:
            screenshot(driver, args.screenshot, args.width)
    finally:
        driver.quit()

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(table)} cards checked, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
