// Drives a headless Chromium through its own remote debugging, over a pipe (no network port,
// no extra package): messages are JSON, each ended by a NUL byte, on the child's file
// descriptors 3 (to the browser) and 4 (from it).
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

// Chromium from the setting, or the first one on PATH.
export function findChromium() {
  if (process.env.AMOURETTE_CHROMIUM) return process.env.AMOURETTE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error("No Chromium found: install it (scripts/setup-web) or set AMOURETTE_CHROMIUM");
}

export class Browser {
  static async launch({ width = 540, height = 960 } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "amourette-chromium-"));
    const flags = [
      "--headless=new",
      "--remote-debugging-pipe",
      `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`,
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--disable-extensions",
      // WebGL without a graphics card: Chromium's own software renderer.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      // A hidden headless window must still get its frames and timers.
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      "--autoplay-policy=no-user-gesture-required",
    ];
    // Chromium refuses to start as root with its sandbox on.
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    const child = spawn(findChromium(), [...flags, "about:blank"], {
      stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
    });
    const browser = new Browser(child, profile);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = "";
    let buffer = Buffer.alloc(0);
    child.stderr.on("data", (d) => {
      this.stderr = (this.stderr + d.toString()).slice(-20000);
    });
    child.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0; ) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    this.exited.then(() => {
      for (const { reject } of this.pending.values()) reject(new Error("Chromium has exited"));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(`${JSON.stringify(message)}\0`);
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // A tab; an isolated one has storage of its own, as a new visitor's browser would. Each of
  // init's scripts runs in the page before the page's own.
  async newPage({ width = 540, height = 960, scale = 1, isolated = false, init = [] } = {}) {
    const target = { url: "about:blank" };
    if (isolated) {
      target.browserContextId = (await this.send("Target.createBrowserContext")).browserContextId;
    }
    const { targetId } = await this.send("Target.createTarget", target);
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    page.contextId = target.browserContextId;
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    for (const source of init) await page.send("Page.addScriptToEvaluateOnNewDocument", { source });
    await page.send("Emulation.setDeviceMetricsOverride", {
      width,
      height,
      deviceScaleFactor: scale,
      mobile: false,
    });
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]);
    } catch (e) {
      // already gone
    }
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    await this.exited;
    // Chromium's helper processes may still be writing to the profile for a moment.
    for (let attempt = 0; attempt < 50; attempt++) {
      try {
        fs.rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (e) {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    console.warn(`Could not remove ${this.profile}`);
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.errors = [];
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        const text = m.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
        this.console.push({ type: m.params.type, text });
      } else if (m.method === "Runtime.exceptionThrown") {
        this.errors.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Requests whose address matches the pattern ("*later-*.data") fail while refuse() says so.
  async failRequests(urlPattern, refuse) {
    this.browser.on((m) => {
      if (m.sessionId !== this.sessionId || m.method !== "Fetch.requestPaused") return;
      const { requestId, request } = m.params;
      if (refuse(request.url)) this.send("Fetch.failRequest", { requestId, errorReason: "ConnectionFailed" });
      else this.send("Fetch.continueRequest", { requestId });
    });
    await this.send("Fetch.enable", { patterns: [{ urlPattern }] });
  }

  // The lines the page wrote to its console that contain the text.
  logged(text) {
    return this.console.filter((c) => c.text.includes(text));
  }

  async goto(url) {
    await this.send("Page.navigate", { url });
  }

  async reload() {
    await this.send("Page.reload", { ignoreCache: false });
  }

  // The value of an expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  // Waits until the expression is true (or gives a value); the value.
  async waitFor(expression, { timeout = 30000, what = expression } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch (e) {
        value = undefined;
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`Timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // A mouse click at page coordinates, as a person's.
  async click(x, y) {
    for (const type of ["mouseMoved", "mousePressed", "mouseReleased"]) {
      await this.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
    }
  }

  // A finger's touch at page coordinates.
  async touch(x, y) {
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }
}
