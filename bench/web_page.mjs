// Figures of the browser version, read by hand: the sizes of what a visitor downloads (as
// built, and compressed as the page's server sends them), the time from the page's navigation
// to the game's first frame and to its first frame that takes a touch, served from 127.0.0.1,
// the frames drawn a second while a line types, and the memory of the tab.
//   node bench/web_page.mjs --site build-web/site --resources build/resources [--loads N]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { Browser } from "../web/tests/chromium.mjs";
import { firstLines, openGame, reachLine, readArguments, sleep, startServer, tap } from "../web/tests/play.mjs";

const args = readArguments(["site", "resources"], "node bench/web_page.mjs --site DIR --resources DIR [--loads N]");
const loads = Number(args.loads || 5);
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// --- Sizes ----------------------------------------------------------------------------------
const manifest = JSON.parse(fs.readFileSync(path.join(args.site, "resources/resources.json"), "utf8"));
const files = ["amourette.wasm", "amourette.js", "index.html", "page.js", "page.css", "resources/resources.json"]
  .concat(manifest.parts.map((p) => `resources/${p.file}`));
let first = 0;
let all = 0;
for (const file of files) {
  const bytes = fs.readFileSync(path.join(args.site, file));
  const compressed = zlib.gzipSync(bytes, { level: 6 }).length;
  all += compressed;
  if (!file.includes("later-")) first += compressed;
  console.log(`size ${file.padEnd(36)} ${mb(bytes.length).padStart(9)}   compressed ${mb(compressed).padStart(9)}`);
}
console.log(`size before the first screen: ${mb(first)} compressed; everything: ${mb(all)}`);

// --- In the browser -------------------------------------------------------------------------
const [line1] = firstLines(args.resources);
const { server, url } = await startServer(args.site);
const browser = await Browser.launch();

// Memory of the browser's processes, from /proc: the tab's renderer (the renderer that holds the
// most memory of its own) and the GPU process, which draws the page's WebGL (in software here).
function processMemory() {
  const found = { renderer: null, gpu: null };
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!cmdline.includes(browser.profile)) continue;
      const type = /--type=renderer/.test(cmdline) ? "renderer" : /--type=gpu-process/.test(cmdline) ? "gpu" : null;
      if (!type) continue;
      const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
      const kb = (field) => Number(new RegExp(`${field}:\\s+(\\d+) kB`).exec(status)[1]) * 1024;
      const entry = { resident: kb("VmRSS"), own: kb("RssAnon") + kb("RssShmem") };
      if (!found[type] || entry.own > found[type].own) found[type] = entry;
    } catch (e) {
      // gone meanwhile
    }
  }
  return found;
}
const stats = async (page) =>
  (await page.evaluate("Module.ccall('amourette_stats', 'string', [], [])")).split(" ").map(Number);

try {
  const times = [];
  const interactive = [];
  for (let i = 0; i < loads; i++) {
    const page = await browser.newPage({ isolated: true });
    await openGame(page, url);
    times.push(await page.evaluate("amourette.timings.firstFrame"));
    // The first frame that takes a touch: a new visitor's language screen, looked for every
    // frame of the page's.
    interactive.push(
      await page.evaluate(`new Promise((resolve) => {
        const look = () => {
          const aim = Module.ccall("amourette_aim", "string", ["string"], ["Canvas/StartLanguage/Panel/Languages/_usa"]);
          if (aim.startsWith("error")) requestAnimationFrame(look);
          else resolve(performance.now());
        };
        look();
      })`),
    );
    if (i < loads - 1) {
      await browser.send("Target.closeTarget", { targetId: page.targetId });
    } else {
      await reachLine(page, line1);
      await tap(page, "Canvas/Panel/Talk/TexBoxPlace/ButtonNext", { within: 5000 });
      // The next line types for a second or two from here.
      await sleep(200);
      const [t0, , drawn0] = await stats(page);
      await sleep(1000);
      const [t1, , drawn1] = await stats(page);
      console.log(`frames drawn a second while a line types: ${((drawn1 - drawn0) / (t1 - t0)).toFixed(1)}`);
      // The earlier tabs' processes have gone by now.
      await sleep(3000);
      const wasm = await page.evaluate("Module.HEAP8.length");
      await page.send("Performance.enable");
      const { metrics } = await page.send("Performance.getMetrics");
      const jsHeap = metrics.find((m) => m.name === "JSHeapUsedSize");
      const { renderer, gpu } = processMemory();
      console.log(`memory of the tab: renderer ${mb(renderer.own)} of its own (${mb(renderer.resident)} resident), ` +
        `GPU process ${mb(gpu.own)} of its own; wasm memory ${mb(wasm)}, JavaScript heap ${mb(jsHeap ? jsHeap.value : 0)}`);
    }
  }
  const report = (what, list) => {
    const sorted = [...list].sort((a, b) => a - b);
    console.log(`page load to ${what}: median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms ` +
      `(${list.map((t) => t.toFixed(0)).join(", ")} ms over ${loads} loads)`);
  };
  report("first frame (the loading screen)", times);
  report("first frame that takes a touch (the language screen)", interactive);
} finally {
  await browser.close();
  server.kill();
}
