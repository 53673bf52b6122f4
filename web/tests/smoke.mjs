// The page in a headless Chromium, as a player meets it: it loads and shows the first line of
// the first chapter (through the first start's screens and the main menu), a click goes on to
// the next line, a reload resumes at that line, and the picture matches the window's own.
//   node smoke.mjs --site DIR --resources DIR --game BINARY --out DIR
// --site is the built page, --resources the cooked resources (the story is read from them),
// --game the desktop binary that takes the reference picture, --out where pictures are left.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { Browser } from "./chromium.mjs";
import { Checks, firstLines, openGame, reachLine, readArguments, repository, sleep, startServer, tap, dump } from "./play.mjs";
import { comparePictures, readPng } from "./png.mjs";

const args = readArguments(
  ["site", "resources", "game", "out"],
  "node smoke.mjs --site DIR --resources DIR --game BINARY --out DIR",
);
fs.mkdirSync(args.out, { recursive: true });
const width = 540;
const height = 960;
const checks = new Checks();
const check = checks.check.bind(checks);

// --- The window's picture of the same moment. ---------------------------------------------
function windowPicture(file) {
  const data = fs.mkdtempSync(path.join(args.out, "window-data-"));
  return new Promise((resolve, reject) => {
    const game = spawn(
      path.join(repository, "tests/sdl/with_display.sh"),
      [args.game, "--data-dir", data, "--chapter", "1", "--window", `${width}x${height}`,
        "--screenshot", file, "--after", "8"],
      { stdio: ["ignore", "ignore", "pipe"] },
    );
    let errors = "";
    game.stderr.on("data", (d) => (errors += d));
    game.on("exit", (code) => {
      fs.rmSync(data, { recursive: true, force: true });
      if (code === 0) resolve(readPng(fs.readFileSync(file)));
      else reject(new Error(`the window's picture was not taken (${code}): ${errors.slice(-2000)}`));
    });
  });
}

// The picture once nothing on it moves any more.
async function stillPicture(page) {
  let last = await page.screenshot();
  for (let i = 0; i < 40; i++) {
    await sleep(250);
    const next = await page.screenshot();
    if (next.equals(last)) return next;
    last = next;
  }
  return last;
}

const [line1, line2] = firstLines(args.resources);
const { server, url } = await startServer(args.site);
const browser = await Browser.launch({ width, height });
try {
  const page = await browser.newPage({ width, height });
  const loadTime = await openGame(page, url);
  check(true, "the page loads", `first frame after ${loadTime} ms`);
  // A new visitor chooses the language and keeps the name, then plays chapter 1 from the menu.
  const firstWay = [];
  check(await reachLine(page, line1, 60, firstWay), "the first line of chapter 1 appears", line1);
  check(
    firstWay.join(", ") === "the language screen, the name screen, the main menu, the chapters screen",
    "through the screens a new player meets",
    firstWay.join(", "),
  );

  const picture = await stillPicture(page);
  fs.writeFileSync(path.join(args.out, "browser.png"), picture);
  const reference = await windowPicture(path.join(args.out, "window.png"));
  const { meanDifference, farShare } = comparePictures(readPng(picture), reference);
  check(
    meanDifference <= 2 && farShare <= 0.01,
    "the page shows what the window shows",
    `mean difference ${meanDifference.toFixed(2)} of 255, ${(farShare * 100).toFixed(2)} % of pixels far apart`,
  );

  check(await tap(page, "Canvas/Panel/Talk/TexBoxPlace/ButtonNext", { within: 5000 }), "the next button can be pressed");
  check(await reachLine(page, line2, 20), "a click goes on to the next line", line2);

  await openGame(page);
  const againWay = [];
  const resumed = await reachLine(page, line2, 60, againWay);
  check(resumed, "a reload resumes at that line");
  check(
    againWay.join(", ") === "the main menu, the chapters screen",
    "through the main menu, the first start's choices kept",
    againWay.join(", "),
  );
  if (!resumed) console.log(await dump(page));
  if (page.errors.length) console.log("page errors:", page.errors);
  check(page.errors.length === 0, "no script errors on the page");
} catch (e) {
  check(false, "the smoke test ran to its end", e.stack);
  console.log(browser.stderr.split("\n").filter((l) => !/dbus|DBus/.test(l)).slice(-40).join("\n"));
} finally {
  await browser.close();
  server.kill();
}
checks.finish();
