// The page when things go wrong, and its native side, in headless Chromium: no storage, a
// full storage, a download that fails, no WebGL, a hidden tab; notifications, sharing, the
// rewarded-video stand-in, the consent question, analytics and web addresses. Each case gets
// a tab with storage of its own, as a new visitor's.
//   node page.mjs --site DIR --resources DIR --game BINARY [--only TEXT]
// --game is the desktop binary, which makes saved progress for a case; --only runs the cases
// whose name holds TEXT.
import { Browser, Page } from "./chromium.mjs";
import {
  Checks,
  dump,
  firstLines,
  openGame,
  progressAtTheEndOfTheFirstChapter,
  reachLine,
  reachStory,
  readArguments,
  sleep,
  squeeze,
  startServer,
  tap,
} from "./play.mjs";

const args = readArguments(["site", "resources", "game"], "node page.mjs --site DIR --resources DIR --game BINARY");
const checks = new Checks();
const check = checks.check.bind(checks);
const [line1, line2] = firstLines(args.resources);
const visible = (id) => `(() => { const e = document.getElementById(${JSON.stringify(id)}); return e && !e.hidden ? e.textContent : ""; })()`;
const gameTime = (page) =>
  page.evaluate("Number(Module.ccall('amourette_stats', 'string', [], []).split(' ')[0])");

// Stand-ins for what a headless browser lacks or a person would answer, recording their use.
const fakeNotifications = (permission, answer) => `
  globalThis.notifications = { asked: 0, shown: [] };
  globalThis.Notification = class {
    static permission = ${JSON.stringify(permission)};
    static requestPermission() {
      notifications.asked++;
      Notification.permission = ${JSON.stringify(answer)};
      return Promise.resolve(Notification.permission);
    }
    constructor(title, options) { notifications.shown.push([title, options.body]); }
  };`;
const fakeShare = `
  globalThis.shared = [];
  navigator.canShare = (data) => !!(data.files && data.files.length);
  navigator.share = (data) => { shared.push([data.files[0].name, data.files[0].type, data.files[0].size, data.text]); return Promise.resolve(); };`;
const recordOpens = `
  globalThis.opened = [];
  window.open = (...args) => { opened.push(args); return null; };`;

const { server, url } = await startServer(args.site);
const browser = await Browser.launch();

async function inTab(what, options, body) {
  if (args.only && !what.includes(args.only)) return;
  const page = await browser.newPage({ isolated: true, ...options });
  try {
    await body(page);
  } catch (e) {
    check(false, what, e.stack);
  } finally {
    await browser.send("Target.closeTarget", { targetId: page.targetId }).catch(() => {});
  }
}

try {
  await inTab("no WebGL", {
    init: [`HTMLCanvasElement.prototype.getContext = function () { return null; };`],
  }, async (page) => {
    await page.goto(url);
    const text = await page.waitFor(visible("message"), { what: "a message" });
    check(/needs WebGL/.test(text), "without WebGL the page says why it cannot show the game", text);
  });

  await inTab("no storage", {
    init: [`Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("denied", "SecurityError"); } });`],
  }, async (page) => {
    await openGame(page, url);
    const notice = await page.evaluate(visible("notice"));
    check(/progress lasts until this page closes/.test(notice), "without storage one line says progress lasts for the visit", notice);
    check(await reachLine(page, line1), "and the game plays on");
    check(await tap(page, "Canvas/Panel/Talk/TexBoxPlace/ButtonNext", { within: 5000 }), "the next button");
    check(await reachLine(page, line2, 20), "and goes on to the next line");
  });

  await inTab("full storage", {
    init: [`IDBObjectStore.prototype.put = function () { throw new DOMException("full", "QuotaExceededError"); };`],
  }, async (page) => {
    await openGame(page, url);
    await page.evaluate("Module._amourette_set_hidden(1); Module._amourette_set_hidden(0)");
    const notice = await page.waitFor(visible("notice"), { timeout: 5000, what: "the notice" });
    check(/full storage/.test(notice), "a save the storage refuses brings the notice", notice);
  });

  await inTab("a download that fails", {}, async (page) => {
    let refusing = true;
    let refused = 0;
    await page.failRequests("*first-*.data", () => refusing && ++refused > 0);
    await page.goto(url);
    const text = await page.waitFor(visible("message"), { timeout: 30000, what: "a message" });
    check(refused === 4 && /could not be downloaded/.test(text), "a part that cannot be downloaded is tried four times, then a message says so", `${refused} tries: ${text}`);
    check(!(await page.evaluate("!!globalThis.amourette.timings.firstFrame")), "and the game does not start half loaded");
    refusing = false;
    await page.evaluate("document.getElementById('message-button').click()");
    await page.waitFor("amourette.timings.firstFrame", { timeout: 60000, what: "the first frame" });
    check(await reachLine(page, line1), "trying again starts the game");
  });

  await inTab("a second tab", {}, async (page) => {
    await openGame(page, url);
    const { targetId } = await browser.send("Target.createTarget", { url, browserContextId: page.contextId });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    const second = new Page(browser, sessionId, targetId);
    await second.send("Runtime.enable");
    const text = await second.waitFor(visible("message"), { what: "a message in the second tab" });
    check(/already open in another tab/.test(text), "a second tab of the game says the first one holds it", text);
    check(!(await second.evaluate("!!(globalThis.Module && Module.FS)")), "and runs no game of its own");
    await browser.send("Target.closeTarget", { targetId: page.targetId });
    await second.waitFor("globalThis.amourette && amourette.timings.firstFrame", { timeout: 30000, what: "the second tab's game" });
    check(true, "it starts when the first one closes");
    await browser.send("Target.closeTarget", { targetId });
  });

  // The next chapter's part has not arrived when the first chapter ends: the next chapter waits,
  // nothing of it is built, and it plays once the part is there.
  await inTab("a later chapter before its part", {}, async (page) => {
    let blocked = true;
    await page.failRequests("*later-*.data", () => blocked);
    // The progress is laid in the page's storage before any game runs there.
    const progress = progressAtTheEndOfTheFirstChapter(args.game, args.resources).toString("base64");
    await page.goto(`${url}resources/resources.json`);
    await page.evaluate(`new Promise((resolve, reject) => {
      const open = indexedDB.open("amourette", 1);
      open.onupgradeneeded = () => open.result.createObjectStore("files");
      open.onsuccess = () => {
        const bytes = Uint8Array.from(atob(${JSON.stringify(progress)}), (c) => c.charCodeAt(0));
        const tx = open.result.transaction("files", "readwrite");
        tx.objectStore("files").put(bytes, "/data/settings.db");
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    })`);
    await openGame(page, url);
    const inStory = async () => /Canvas\/Panel\/Talk\//.test(await dump(page));
    check(await reachStory(page), "the first chapter opens");
    // The last lines are read to the end of the chapter.
    const readUntil = Date.now() + 120000;
    while (Date.now() < readUntil && (await inStory())) {
      await tap(page, "Canvas/Panel/Talk/TexBoxPlace/ButtonNext");
      await sleep(300);
    }
    const [nextLine] = firstLines(args.resources, 1);
    // The next chapter's entry counts its waiting time down, then opens and is pressed.
    await sleep(11000);
    const offered = await dump(page);
    check(await tap(page, '"Chapter 2"', { within: 10000 }), "the first chapter's end offers the next", offered.split("\n").slice(0, 3).join(" "));
    await sleep(2000);
    const waiting = await page.evaluate(`${visible("loading")} || ${visible("message")}`);
    check(/Loading the next chapters|next chapters could not be downloaded/.test(waiting), "it waits for its part, and says so", waiting.trim());
    // Still refused, the part's download gives up: the page says so and offers to try again.
    const failure = await page.waitFor(visible("message"), { timeout: 30000, what: "the download's failure" });
    check(/next chapters could not be downloaded/.test(failure), "a part that does not arrive brings a message", failure.trim());
    const shown = await dump(page);
    check(!squeeze(shown).includes(squeeze(nextLine)) && !/Canvas\/Panel\/Talk\//.test(shown), "and nothing of the chapter is built meanwhile");
    blocked = false;
    await page.evaluate("document.getElementById('message-button').click()");
    check(await reachLine(page, nextLine, 60), "once the part has arrived, the chapter plays", nextLine);
  });

  await inTab("a hidden tab", {}, async (page) => {
    await openGame(page, url);
    await reachLine(page, line1);
    const hide = (hidden) => `
      Object.defineProperty(document, "hidden", { configurable: true, get: () => ${hidden} });
      document.dispatchEvent(new Event("visibilitychange"));`;
    await page.evaluate(hide(true));
    const stopped = await gameTime(page);
    await sleep(1500);
    const later = await gameTime(page);
    check(later === stopped, "a hidden tab's game stands still", `${stopped} then ${later}`);
    const kept = await page.evaluate(`new Promise((resolve) => {
      const open = indexedDB.open("amourette", 1);
      open.onsuccess = () => {
        const get = open.result.transaction("files").objectStore("files").get("/data/settings.db");
        get.onsuccess = () => resolve(get.result ? get.result.length : 0);
      };
    })`);
    check(kept > 0, "and its progress is in the browser's storage", `${kept} bytes`);
    await page.evaluate(hide(false));
    await sleep(1000);
    check((await gameTime(page)) > later, "shown again, it goes on");
  });

  await inTab("a finger on a high-density screen", { scale: 2 }, async (page) => {
    await openGame(page, url);
    const size = await page.evaluate("(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect(); return [c.width, c.height, r.width, r.height]; })()");
    check(size[0] === 2 * size[2] && size[1] === 2 * size[3], "the picture has the screen's own pixels", size.join(" "));
    await reachLine(page, line1);
    check(await tap(page, "Canvas/Panel/Talk/TexBoxPlace/ButtonNext", { touch: true, within: 5000 }), "a finger on the next button");
    check(await reachLine(page, line2, 20), "a touch goes on to the next line");
  });

  // Headless Chromium lets any page play sound; a browser that does not holds the page's sound
  // suspended, as it is here, until the player's first touch.
  await inTab("sound held until the first touch", {}, async (page) => {
    await openGame(page, url);
    const audio = "Module.SDL2.audioContext.state";
    await page.waitFor("!!(Module.SDL2 && Module.SDL2.audioContext)", { what: "the game's sound" });
    await page.evaluate("Module.SDL2.audioContext.suspend()");
    const before = await page.evaluate(audio);
    // A new player's first touch is on the language screen.
    check(await tap(page, "Canvas/StartLanguage/Panel/Languages/_usa", { within: 15000 }), "the first touch");
    const after = await page.waitFor(`${audio} === "running" && "running"`, { timeout: 5000, what: "sound" });
    check(before === "suspended" && after === "running", "the sound starts with the first touch", `${before}, then ${after}`);
  });

  await inTab("a landscape window", { width: 800, height: 600 }, async (page) => {
    await openGame(page, url);
    const box = await page.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()");
    check(JSON.stringify(box) === JSON.stringify([231, 0, 337, 600]), "the portrait picture stands in the middle, as large as the window allows", box.join(" "));
  });

  await inTab("analytics", {}, async (page) => {
    await openGame(page, url);
    await reachLine(page, line1);
    const events = await page.evaluate("amourette.analytics().map((e) => e.event)");
    check(events.some((e) => e.startsWith("StortyItem|scene|1|item|0")), "the game's analytics events are kept in the browser's storage", events.slice(0, 3).join(", "));
  });

  await inTab("notifications", { init: [fakeNotifications("default", "granted")] }, async (page) => {
    await openGame(page, url);
    check((await page.evaluate("notifications.asked")) === 0, "the page asks for no permission while no chapter waits");
    await page.evaluate("amourette.native.call('sendNotification', ['Chapter 3 is open!', 1, 1112333])");
    check((await page.evaluate("notifications.asked")) === 1, "a chapter that starts waiting asks for it");
    await page.evaluate("amourette.native.call('sendNotification', ['Back to story!', 1, 1112334]); amourette.native.call('cancelNotification', [1112334])");
    await sleep(1600);
    const shown = await page.evaluate("notifications.shown");
    check(shown.length === 1 && shown[0][1] === "Chapter 3 is open!", "the notification shows when the wait is over, a cancelled one not", JSON.stringify(shown));
  });

  await inTab("notifications refused", { init: [fakeNotifications("default", "denied")] }, async (page) => {
    await openGame(page, url);
    const taken = await page.evaluate("amourette.native.call('sendNotification', ['Chapter 3 is open!', 1, 1112333])");
    await sleep(1500);
    check(taken && (await page.evaluate("notifications.shown.length")) === 0, "refused notifications show nothing, and the call is still taken so the chapter counts down");
  });

  await inTab("sharing", { init: [fakeShare] }, async (page) => {
    await openGame(page, url);
    await page.evaluate("Module.FS.writeFile('/data/ShareScreenShoot.png', new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]))");
    await page.evaluate("amourette.native.call('ShareToAll', ['/data/ShareScreenShoot.png', 'https://example.org/amourette'])");
    const shared = await page.evaluate("shared");
    check(JSON.stringify(shared) === JSON.stringify([["Amourette.png", "image/png", 8, "https://example.org/amourette"]]), "a picture is shared through the Web Share API where there is one", JSON.stringify(shared));
  });

  await inTab("sharing without the Web Share API", { init: [`delete Navigator.prototype.share; delete Navigator.prototype.canShare;`] }, async (page) => {
    const downloads = [];
    browser.on((m) => {
      if (m.method === "Browser.downloadWillBegin") downloads.push(m.params.suggestedFilename);
    });
    await browser.send("Browser.setDownloadBehavior", { behavior: "deny", eventsEnabled: true });
    await openGame(page, url);
    await page.evaluate("Module.FS.writeFile('/data/ShareScreenShoot.png', new Uint8Array([137, 80, 78, 71]))");
    await page.evaluate("amourette.native.call('ShareToAll', ['/data/ShareScreenShoot.png', 'https://example.org'])");
    await sleep(500);
    check(downloads.includes("Amourette.png"), "without it the picture is downloaded", downloads.join(", "));
  });

  await inTab("the rewarded video", {}, async (page) => {
    await openGame(page, url);
    await page.evaluate("amourette.native.call('startAction', ['Click'])");
    check(!(await page.evaluate(visible("dialog"))), "advertisements other than the reward show nothing");
    await page.evaluate("amourette.native.call('startAction', ['Reward'])");
    check(/rewarded video/.test(await page.evaluate(visible("dialog"))), "the reward's stand-in shows");
    await page.waitFor("document.getElementById('dialog').hidden", { timeout: 8000, what: "the stand-in's end" });
    await sleep(300);
    check(page.logged("Reward finnished 1").length === 1, "and when it has run the game gets the reward");

    await page.evaluate("amourette.native.call('startAction', ['Reward'])");
    await page.evaluate("[...document.querySelectorAll('#dialog button')].find((b) => b.textContent === 'Close').click()");
    await sleep(6000);
    check(page.logged("Reward finnished").length === 1, "closed before its end, it gives none");
  });

  await inTab("the consent question", {}, async (page) => {
    await openGame(page, url);
    await page.evaluate("amourette.native.call('CheckConsent', [])");
    check(/advertisements/.test(await page.evaluate(visible("dialog"))), "the consent question shows");
    await page.evaluate("[...document.querySelectorAll('#dialog button')].find((b) => b.textContent === 'No').click()");
    await sleep(500);
    const trouble = page.console.filter((c) => /OnConsentCallback/.test(c.text) && /\[(error|warning)\]/.test(c.text));
    check(trouble.length === 0 && page.errors.length === 0, "and the answer reaches the service client", trouble.map((c) => c.text).join(" "));
  });

  await inTab("web addresses", { init: [recordOpens] }, async (page) => {
    await openGame(page, url);
    const refused = await page.evaluate("[amourette.openInNewTab('javascript:alert(1)'), amourette.openInNewTab('file:///etc/passwd')]");
    const taken = await page.evaluate("amourette.openInNewTab('https://example.org/privacy')");
    const opened = await page.evaluate("opened");
    check(!refused[0] && !refused[1] && taken, "only http and https addresses are opened");
    check(JSON.stringify(opened) === JSON.stringify([["https://example.org/privacy", "_blank", "noopener,noreferrer"]]), "in a new tab without a handle on the game's page", JSON.stringify(opened));
  });
} finally {
  await browser.close();
  server.kill();
}
checks.finish();
