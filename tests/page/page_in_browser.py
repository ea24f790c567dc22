#!/usr/bin/env python3
"""The page in headless Chromium against the native checker-report built from the same tree.

    page_in_browser.py [--hide-answer] CHECKER_REPORT PAGE CHROMIUM FOLDER...

Each folder (the ones named, then a few generated here: 4 to 10 variables, a wrong cover, PLA
files, a malformed line) goes to the page in its address, #input=...&output=...; the text, the
JSON and the HTML page that the page shows must be the bytes that checker-report prints and
writes for the same folder, and the exit status the same. A difference is shown as a diff.
With --hide-answer, the page built for students against checker-report --hide-answer.
"""
import difflib
import html
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

FILES = [("input", "input.txt"), ("output", "output.txt"), ("input.pla", "input.pla"),
         ("output.pla", "output.pla")]


def product(n, m):
    """The minterm m as output.txt's line: three characters a variable."""
    return "".join(" " + chr(97 + n - 1 - k) + (" " if m >> k & 1 else "'")
                   for k in range(n - 1, -1, -1))


def pla_row(n, m):
    return "".join("1" if m >> k & 1 else "0" for k in range(n - 1, -1, -1))


def generate(root):
    """Folders of 4 to 10 variables, seeded: the same folders on every run."""
    folders = []

    def folder(name, files):
        path = os.path.join(root, name)
        os.mkdir(path)
        for file_name, text in files.items():
            with open(os.path.join(path, file_name), "w", newline="") as f:
                f.write(text)
        folders.append(path)

    for n, name, wrong in ((4, "four-correct", False), (6, "six-wrong", True),
                           (10, "ten-variables", False)):
        rng = random.Random(n)
        ones, dont_cares = [], []
        for m in range(2 ** n):
            r = rng.randrange(100)
            if r < 10:
                dont_cares.append(m)
            elif r < 50:
                ones.append(m)
        cover = list(ones)
        if wrong:
            cover = cover[1:] + [next(m for m in range(2 ** n) if m not in ones + dont_cares)]
        folder(name, {
            "input.txt": "".join("%d\n" % m for m in ones) + "".join("x%d\n" % m for m in dont_cares),
            "output.txt": "".join(product(n, m) + "\n" for m in cover)})
    rng = random.Random(8)
    ones = sorted(rng.sample(range(256), 60))
    folder("eight-pla", {
        "input.pla": ".i 8\n.o 1\n" + "".join(pla_row(8, m) + " 1\n" for m in ones) + ".e\n",
        "output.pla": ".i 8\n.o 1\n" + "".join(pla_row(8, m) + " 1\n" for m in ones[1:]) +
                      "1111---- 1\n.e\n"})
    folder("five-malformed", {"input.txt": "1\n3\n5\n7\n",
                              "output.txt": product(5, 1) + "\n" + product(5, 3)[:-2] + "\n" +
                                            product(5, 5) + "\n" + product(5, 7) + "\n"})
    return folders


def native(report, folder):
    """checker-report's text, JSON, HTML page and status, run beside the folder."""
    parent, name = os.path.split(os.path.abspath(folder))
    text = subprocess.run(report + [name], cwd=parent, capture_output=True)
    json_line = subprocess.run(report + ["--json", name], cwd=parent, capture_output=True)
    with tempfile.TemporaryDirectory() as scratch:
        page_file = os.path.join(scratch, "page.html")
        subprocess.run(report + ["--html", page_file, name], cwd=parent, capture_output=True)
        with open(page_file, "rb") as f:
            page = f.read()
    return {"text": text.stdout.decode(), "json": json_line.stdout.decode(), "html": page.decode(),
            "status": str(text.returncode)}


def address(folder):
    parts = []
    for key, file_name in FILES:
        path = os.path.join(folder, file_name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                parts.append(key + "=" + urllib.parse.quote(f.read(), safe=""))
    parts.append("folder=" + urllib.parse.quote(os.path.basename(os.path.abspath(folder)), safe=""))
    return "#" + "&".join(parts)


def in_browser(chromium, page, folder, profile):
    """What the page shows for the folder: its text, JSON, HTML page and status."""
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
             # Virtual time runs on while the page works, so the DOM is taken once it is idle.
             "--virtual-time-budget=120000"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    # Through a page that goes on to the address: a folder's address may be longer than one
    # argument of a command may be.
    start = os.path.join(profile + "-start.html")
    with open(start, "w") as f:
        f.write('<!DOCTYPE html><meta charset="utf-8"><script>location.replace(%s)</script>' %
                json.dumps("file://" + os.path.abspath(page) + address(folder)))
    dom = subprocess.run([chromium] + flags + ["--dump-dom", "file://" + start],
                         capture_output=True, timeout=300).stdout.decode()
    status = re.search(r'<p id="status" data-state="([a-z]+)"[^>]*?(?:data-exit-status="(\d)")?>',
                       dom)
    if not status or status.group(1) != "done":
        return None

    def pre(name):
        found = re.search(r'<pre id="%s">(.*?)</pre>' % name, dom, re.S)
        return html.unescape(found.group(1)) if found else ""

    frame = re.search(r'<iframe id="report"[^>]*? srcdoc="([^"]*)"', dom)
    return {"text": pre("text"), "json": pre("json") + "\n",
            "html": html.unescape(frame.group(1)) if frame else "", "status": status.group(2)}


def main():
    arguments = sys.argv[1:]
    hidden = arguments[:1] == ["--hide-answer"]
    if hidden:
        arguments = arguments[1:]
    report = [os.path.abspath(arguments[0])] + (["--hide-answer"] if hidden else [])
    page, chromium, folders = arguments[1], arguments[2], arguments[3:]
    work = tempfile.mkdtemp()
    failed = False
    try:
        profile = os.path.join(work, "profile")
        os.mkdir(os.path.join(work, "generated"))
        for folder in folders + generate(os.path.join(work, "generated")):
            name = os.path.basename(os.path.abspath(folder))
            if not any(os.path.isfile(os.path.join(folder, f)) for _, f in FILES):
                # The page waits for a file to be picked; an address without one carries none.
                print("%s: holds none of the files the page takes; skipped" % name)
                continue
            expected = native(report, folder)
            shown = in_browser(chromium, page, folder, profile)
            if shown is None:
                print("%s: the page showed no report" % name)
                failed = True
                continue
            differ = [form for form in ("text", "json", "html", "status")
                      if shown[form] != expected[form]]
            for form in differ:
                print("%s: the %s differs (- checker-report, + the page):" % (name, form))
                sys.stdout.writelines(difflib.unified_diff(
                    expected[form].splitlines(True), shown[form].splitlines(True), n=1))
            failed = failed or bool(differ)
            if not differ:
                print("%s: the same text (%d lines), JSON (%d bytes) and HTML page (%d bytes), "
                      "exit status %s" % (name, expected["text"].count("\n"),
                                          len(expected["json"]), len(expected["html"]),
                                          expected["status"]))
    finally:
        shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
