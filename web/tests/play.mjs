// What the browser tests share: the page's server, reading the story's first lines, and
// playing the page as a player does (through the game's own aiming, with real clicks).
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// "--site DIR --out DIR" into { site, out }; missing ones end the program with the usage.
export function readArguments(needed, usage) {
  const args = {};
  const words = process.argv.slice(2);
  for (let i = 0; i < words.length; i++) {
    if (words[i].startsWith("--")) args[words[i].slice(2)] = words[++i];
  }
  for (const name of needed) {
    if (!args[name]) {
      console.error(`usage: ${usage}`);
      process.exit(2);
    }
  }
  return args;
}

// Results, one line each, and the closing count.
export class Checks {
  passes = 0;
  failures = 0;
  check(ok, what, detail = "") {
    if (ok) this.passes++;
    else this.failures++;
    console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? ` (${detail})` : ""}`);
    return ok;
  }
  finish() {
    console.log(`${this.passes} passed, ${this.failures} failed`);
    process.exit(this.failures === 0 ? 0 : 1);
  }
}

function chaptersOf(resources) {
  const book = fs.readFileSync(path.join(resources, "XML/StoryBook.xml"), "utf8");
  return [...book.matchAll(/<chapter\b[^>]*\bname="([^"]*)"[^>]*>([\s\S]*?)<\/chapter>/g)].map((m) => ({
    name: m[1],
    scenes: [...m[2].matchAll(/<scene\b[^>]*\bname="([^"]*)"/g)].map((s) => s[1]),
  }));
}
const sceneFile = (resources, chapter, scene) =>
  fs.readFileSync(path.join(resources, "XML", chapter.name, "_usa", `${scene}.xml`), "utf8");

// The first two lines of a chapter's first scene (the story's first chapter unless told), as
// the story files say them (in "_usa", where the game starts).
export function firstLines(resources, chapterIndex = 0) {
  const chapter = chaptersOf(resources)[chapterIndex];
  const text = sceneFile(resources, chapter, chapter.scenes[0]);
  const lines = [...text.matchAll(/<line\b[^>]*>([^<]*)<\/line>/g)];
  const decode = (t) =>
    t
      .replace(/&quot;/g, '"')
      .replace(/&apos;/g, "'")
      .replace(/&lt;/g, "<")
      .replace(/&gt;/g, ">")
      .replace(/&amp;/g, "&");
  return lines.slice(0, 2).map((m) => decode(m[1]));
}

// Saved progress at the start of the last story item of the first chapter, made by the desktop
// game itself (headless) and the sqlite3 program: the bytes of its settings file.
export function progressAtTheEndOfTheFirstChapter(game, resources) {
  const chapter = chaptersOf(resources)[0];
  const scene = chapter.scenes.length - 1;
  // The scene's own story items: those not inside another.
  let depth = 0;
  let items = 0;
  for (const m of sceneFile(resources, chapter, chapter.scenes[scene]).matchAll(/<(\/?)storyItem\b[^>]*?(\/?)>/g)) {
    if (m[1]) depth--;
    else {
      if (depth === 0) items++;
      if (!m[2]) depth++;
    }
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "amourette-progress-"));
  try {
    execFileSync(game, ["--headless", "--data-dir", folder, "--chapter", "1", "--script", "/dev/null"], {
      stdio: "ignore",
    });
    const file = path.join(folder, "settings.db");
    execFileSync("sqlite3", [
      file,
      `insert or replace into settings values('currentScene', ${scene});` +
        `insert or replace into settings values('currentStoryItem', ${items - 1});` +
        "insert or replace into settings values('currentLine', 0);" +
        // The browser's SQLite keeps a rollback journal only; it cannot read a WAL database.
        "pragma journal_mode=delete;",
    ]);
    return fs.readFileSync(file);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Texts are compared without their blanks and line breaks: the text box wraps them.
export const squeeze = (text) => text.replace(/\\n/g, "").replace(/\s+/g, "");

export function startServer(site) {
  const server = spawn(process.execPath, [path.join(repository, "web/tools/serve.mjs"), site, "0"], {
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

export const dump = (page) => page.evaluate("Module.ccall('amourette_dump', 'string', [], [])");
const aim = (page, target) =>
  page.evaluate(`Module.ccall('amourette_aim', 'string', ['string'], [${JSON.stringify(target)}])`);

// A click (or with touch, a finger) where the game says the button (an object path, or a
// "label") is, once it can be pressed (waiting up to `within` ms); false when it cannot.
export async function tap(page, target, { touch = false, within = 0 } = {}) {
  const end = Date.now() + within;
  let answer = await aim(page, target);
  while (answer.startsWith("error") && Date.now() < end) {
    await sleep(100);
    answer = await aim(page, target);
  }
  if (answer.startsWith("error")) return false;
  const [x, y] = answer.split(" ").map(Number);
  const box = await page.evaluate(
    "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top]; })()",
  );
  if (touch) await page.touch(box[0] + x, box[1] + y);
  else await page.click(box[0] + x, box[1] + y);
  return true;
}

// The screens before the story, each with the button a new player presses there; pop-ups come
// first, as they cover the screen below them (a covered button cannot be pressed).
const wayIn = [
  ["the language screen", "Canvas/StartLanguage/Panel/Languages/_usa"],
  ["the name screen", "Canvas/InsertName/Panel/ButtonOK"],
  ["the main menu", "Canvas/MainMenu/ButtonPlay"],
  ["the chapters screen", '"Chapter 1"'],
];
const inStory = (shown) => /Canvas\/Panel\/Talk\//.test(shown);

// Until what the game shows passes `reached`, passing the screens before the story the way a
// player does; the screens passed are added to `way`. False when the time is up.
export async function passScreens(page, reached, { seconds = 60, way = [] } = {}) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    let shown = "";
    try {
      shown = await dump(page);
    } catch (e) {
      // the game is not running yet
    }
    if (shown && reached(shown)) return true;
    // Only outside the story: inside it, lines are still being typed.
    if (shown && !inStory(shown)) {
      for (const [screen, button] of wayIn) {
        if (await tap(page, button)) {
          way.push(screen);
          await sleep(1500);
          break;
        }
      }
    }
    await sleep(250);
  }
  return false;
}

// Until the line is on the screen, whole.
export const reachLine = (page, line, seconds = 60, way = []) =>
  passScreens(page, (shown) => squeeze(shown).includes(squeeze(line)), { seconds, way });
// Until a story scene shows.
export const reachStory = (page, seconds = 60) => passScreens(page, inStory, { seconds });

// Opens the page (or reloads it) and waits for the game's first frame; the time it took.
export async function openGame(page, url) {
  const began = Date.now();
  if (url) {
    await page.goto(url);
  } else {
    await page.evaluate("globalThis.beforeReload = true");
    await page.reload();
  }
  await page.waitFor("!globalThis.beforeReload && globalThis.amourette && amourette.timings.firstFrame", {
    timeout: 90000,
    what: "the game's first frame",
  });
  return Date.now() - began;
}
