// The page in a headless Chromium, as a player meets it: it loads and shows the first line of
// the first chapter (through whatever screens come before it), a click goes on to the next
// line, a reload resumes at that line, and the picture matches the window's own.
//   node smoke.mjs --site DIR --resources DIR --game BINARY --out DIR
// --site is the built page, --resources the cooked resources (the story is read from them),
// --game the desktop binary that takes the reference picture, --out where pictures are left.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Browser } from "./chromium.mjs";
import { comparePictures, readPng } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repository = path.resolve(here, "../..");
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => {
    if (word.startsWith("--")) pairs.push([word.slice(2), all[i + 1]]);
    return pairs;
  }, []),
);
for (const needed of ["site", "resources", "game", "out"]) {
  if (!args[needed]) {
    console.error("usage: node smoke.mjs --site DIR --resources DIR --game BINARY --out DIR");
    process.exit(2);
  }
}
fs.mkdirSync(args.out, { recursive: true });
const width = 540;
const height = 960;
let failures = 0;
let passes = 0;
function check(ok, what, detail = "") {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? ` (${detail})` : ""}`);
  return ok;
}

// --- What the story says the first two lines are. -----------------------------------------
function firstLines() {
  const book = fs.readFileSync(path.join(args.resources, "XML/StoryBook.xml"), "utf8");
  const chapter = /<chapter\b[^>]*\bname="([^"]*)"[^>]*>([\s\S]*?)<\/chapter>/.exec(book);
  const scene = /<scene\b[^>]*\bname="([^"]*)"/.exec(chapter[2])[1];
  const file = path.join(args.resources, "XML", chapter[1], "_usa", `${scene}.xml`);
  const lines = [...fs.readFileSync(file, "utf8").matchAll(/<line\b[^>]*>([^<]*)<\/line>/g)];
  const decode = (t) =>
    t.replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&lt;/g, "<").replace(/&gt;/g, ">")
      .replace(/&amp;/g, "&");
  return lines.slice(0, 2).map((m) => decode(m[1]));
}
// Texts are compared without their blanks and line breaks: the text box wraps them.
const squeeze = (text) => text.replace(/\\n/g, "").replace(/\s+/g, "");

// --- The page's server. ---------------------------------------------------------------------
function startServer() {
  const server = spawn(process.execPath, [path.join(repository, "web/tools/serve.mjs"), args.site, "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(d.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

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

// --- Playing. -------------------------------------------------------------------------------
const dump = (page) => page.evaluate("Module.ccall('amourette_dump', 'string', [], [])");
const aim = (page, target) =>
  page.evaluate(`Module.ccall('amourette_aim', 'string', ['string'], [${JSON.stringify(target)}])`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function tap(page, target) {
  const answer = await aim(page, target);
  if (answer.startsWith("error")) return false;
  const [x, y] = answer.split(" ").map(Number);
  const box = await page.evaluate(
    "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top]; })()",
  );
  await page.click(box[0] + x, box[1] + y);
  return true;
}

// Until the line is on the screen, whole: the screens before the story are passed the way a
// new player passes them.
const wayIn = ['"English"', '"Play"', '"Continue"', '"1"', '"OK"', '"Start"'];
async function reachLine(page, line, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const shown = await dump(page);
    if (squeeze(shown).includes(squeeze(line))) return true;
    // Only outside the story: inside it, lines are still being typed.
    if (!/Canvas\/Panel\/Talk\//.test(shown)) {
      for (const target of wayIn) {
        if (await tap(page, target)) {
          await sleep(1500);
          break;
        }
      }
    }
    await sleep(250);
  }
  return false;
}

async function loadPage(page, url) {
  const began = Date.now();
  await page.goto(url);
  await page.waitFor("globalThis.amourette && amourette.timings.firstFrame", {
    timeout: 90000,
    what: "the first frame",
  });
  return Date.now() - began;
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

const [line1, line2] = firstLines();
const { server, url } = await startServer();
const browser = await Browser.launch({ width, height });
try {
  const page = await browser.newPage({ width, height });
  const loadTime = await loadPage(page, url);
  check(true, "the page loads", `first frame after ${loadTime} ms`);
  check(await reachLine(page, line1), "the first line of chapter 1 appears", line1);

  const picture = await stillPicture(page);
  fs.writeFileSync(path.join(args.out, "browser.png"), picture);
  const reference = await windowPicture(path.join(args.out, "window.png"));
  const { meanDifference, farShare } = comparePictures(readPng(picture), reference);
  check(
    meanDifference <= 2 && farShare <= 0.01,
    "the page shows what the window shows",
    `mean difference ${meanDifference.toFixed(2)} of 255, ${(farShare * 100).toFixed(2)} % of pixels far apart`,
  );

  check(await tap(page, "Canvas/Panel/Talk/TexBoxPlace/ButtonNext"), "the next button can be pressed");
  check(await reachLine(page, line2, 20), "a click goes on to the next line", line2);

  await page.evaluate("globalThis.beforeReload = true");
  await page.reload();
  await page.waitFor("!globalThis.beforeReload && globalThis.amourette && amourette.timings.firstFrame", {
    timeout: 90000,
    what: "the first frame after the reload",
  });
  const resumed = await reachLine(page, line2, 60);
  check(resumed, "a reload resumes at that line");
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
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
