// The page around the game: it sizes the picture to the window, downloads the resources in
// their parts (the first screen waits for the first part only), keeps the settings file in the
// browser's storage, pauses the game when the tab is hidden, and is the game's native side
// (notifications, the rewarded-video stand-in, the consent question, analytics, sharing, new
// tabs). The game reaches it as window.amourette (engine/web/BrowserPage.cpp).
"use strict";
(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  let runtimeReady = false;
  let ended = false;

  // --- The picture: the largest 9:16 box in the window, centred. ----------------------------
  // SDL reads the canvas's CSS size for its own and multiplies it by the pixel ratio, so this
  // runs before SDL's own resize handler (it is registered first).
  function fitCanvas() {
    const k = Math.min(window.innerWidth / 9, window.innerHeight / 16);
    const width = Math.max(1, Math.floor(9 * k));
    const height = Math.max(1, Math.floor(16 * k));
    Object.assign(canvas.style, {
      width: `${width}px`,
      height: `${height}px`,
      left: `${Math.floor((window.innerWidth - width) / 2)}px`,
      top: `${Math.floor((window.innerHeight - height) / 2)}px`,
    });
  }
  window.addEventListener("resize", fitCanvas);
  fitCanvas();

  // --- What the page shows around the game. -------------------------------------------------
  function setLoading(fraction, text) {
    $("loading").hidden = false;
    $("loading-fill").style.width = `${Math.round(Math.max(0, Math.min(1, fraction)) * 100)}%`;
    $("loading-text").textContent = text;
  }
  function hideLoading() {
    $("loading").hidden = true;
  }
  function showMessage(text, buttonText, onButton) {
    hideLoading();
    $("message").hidden = false;
    $("message-text").textContent = text;
    const button = $("message-button");
    button.hidden = !buttonText;
    button.textContent = buttonText || "";
    button.onclick = () => {
      $("message").hidden = true;
      onButton();
    };
  }
  // One line along the top that stays while it is true.
  function showNotice(text) {
    $("notice").textContent = text;
    $("notice").hidden = false;
  }
  // A question or a wait in front of the game; buttons are [label, action, quiet].
  function showDialog(text, buttons, seconds, onDone) {
    $("dialog").hidden = false;
    $("dialog-text").textContent = text;
    const row = $("dialog-buttons");
    row.replaceChildren();
    let timer = null;
    const close = () => {
      if (timer) clearInterval(timer);
      $("dialog").hidden = true;
    };
    for (const [label, action, quiet] of buttons) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = label;
      if (quiet) b.className = "quiet";
      b.onclick = () => {
        close();
        action();
      };
      row.append(b);
    }
    $("dialog-bar").hidden = !seconds;
    if (seconds) {
      const begin = performance.now();
      $("dialog-fill").style.width = "0%";
      timer = setInterval(() => {
        const done = (performance.now() - begin) / 1000 / seconds;
        $("dialog-fill").style.width = `${Math.min(100, done * 100)}%`;
        if (done >= 1) {
          close();
          onDone();
        }
      }, 100);
    }
  }

  // --- The browser's storage: files of the game's data folder, kept in IndexedDB. ------------
  // Each file is one record, written in one transaction: a tab closed in the middle of a write
  // leaves the record as the last finished write left it.
  const storage = {
    db: null,
    lostShown: false,
    open() {
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open("amourette", 1);
        } catch (e) {
          resolve(null);
          return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore("files");
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
        request.onblocked = () => resolve(null);
      }).then((db) => {
        this.db = db;
        if (!db) this.lost();
        else if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
        return db;
      });
    },
    // Every kept file, as [path, bytes].
    readAll() {
      if (!this.db) return Promise.resolve([]);
      return new Promise((resolve) => {
        const found = [];
        const tx = this.db.transaction("files", "readonly");
        const cursor = tx.objectStore("files").openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          found.push([String(c.key), new Uint8Array(c.value)]);
          c.continue();
        };
        tx.oncomplete = () => resolve(found);
        tx.onerror = tx.onabort = () => resolve([]);
      });
    },
    keep(path) {
      let bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (e) {
        console.warn(`Nothing to keep at ${path}`);
        return;
      }
      if (!this.db) return;
      try {
        const tx = this.db.transaction("files", "readwrite");
        tx.objectStore("files").put(bytes, path);
        tx.onabort = tx.onerror = () => this.lost(tx.error);
        // At once, rather than when the page next gives up its turn: the page may be going.
        if (tx.commit) tx.commit();
      } catch (e) {
        this.lost(e);
      }
    },
    lost(error) {
      if (error) console.warn("The browser's storage refused the save:", error);
      if (this.lostShown) return;
      this.lostShown = true;
      showNotice(
        "This browser keeps no saved progress here (private browsing or full storage): " +
          "your progress lasts until this page closes.",
      );
    },
  };

  // --- Downloads: retried, checked, then a clear message. -----------------------------------
  const retryDelays = [1000, 3000, 6000];
  async function fetchOnce(url, bytes, sha256, onProgress) {
    const response = await fetch(url, { cache: "no-cache" });
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const data = new Uint8Array(bytes);
    let received = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > bytes) throw new Error(`${url}: longer than expected`);
      data.set(value, received);
      received += value.length;
      onProgress(received / bytes);
    }
    if (received !== bytes) throw new Error(`${url}: ${received} of ${bytes} bytes arrived`);
    // The check needs a secure page (127.0.0.1 or https); elsewhere the length has to do.
    if (sha256 && globalThis.crypto && crypto.subtle) {
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", data));
      const hex = Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
      if (hex !== sha256) throw new Error(`${url}: the bytes that arrived are damaged`);
    }
    return data;
  }
  async function fetchWithRetries(url, bytes, sha256, onProgress) {
    for (let attempt = 0; ; attempt++) {
      try {
        return await fetchOnce(url, bytes, sha256, onProgress);
      } catch (e) {
        console.warn(`Download failed (try ${attempt + 1}):`, e.message);
        if (attempt >= retryDelays.length) throw e;
        await new Promise((r) => setTimeout(r, retryDelays[attempt]));
      }
    }
  }
  async function fetchManifest() {
    for (let attempt = 0; ; attempt++) {
      try {
        const response = await fetch("resources/resources.json", { cache: "no-cache" });
        if (!response.ok) throw new Error(`resources.json: ${response.status}`);
        return await response.json();
      } catch (e) {
        if (attempt >= retryDelays.length) throw e;
        await new Promise((r) => setTimeout(r, retryDelays[attempt]));
      }
    }
  }

  // Lays a downloaded part's files out below /resources, keeping the downloaded bytes as the
  // files' own (no copy).
  function layOut(part, data) {
    const FS = Module.FS;
    for (const [file, offset, size] of part.files) {
      const slash = file.lastIndexOf("/");
      const folder = `/resources/${file.slice(0, slash)}`;
      FS.mkdirTree(slash > 0 ? folder : "/resources");
      FS.createDataFile(
        slash > 0 ? folder : "/resources",
        file.slice(slash + 1),
        data.subarray(offset, offset + size),
        true,
        false,
        true,
      );
    }
  }

  // --- The later parts, downloaded while the first chapter is read. ------------------------
  const later = { parts: [], arrived: new Set(), progress: 0, failed: false, waitingFor: "" };
  async function downloadLaterParts() {
    later.failed = false;
    for (const part of later.parts) {
      if (later.arrived.has(part.name)) continue;
      try {
        const data = await fetchWithRetries(`resources/${part.file}`, part.bytes, part.sha256, (f) => {
          later.progress = f;
          if (later.waitingFor === part.name) setLoading(f, "Loading the next chapters…");
        });
        layOut(part, data);
        later.arrived.add(part.name);
        Module.ccall("amourette_part_arrived", null, ["string"], [part.name]);
      } catch (e) {
        later.failed = true;
        console.error(e);
        if (later.waitingFor) showLaterFailure();
        return;
      }
    }
  }
  function showLaterFailure() {
    showMessage(
      "The next chapters could not be downloaded. Check the connection and try again.",
      "Try again",
      () => {
        if (later.waitingFor) setLoading(later.progress, "Loading the next chapters…");
        downloadLaterParts();
      },
    );
  }

  // --- The native side. ---------------------------------------------------------------------
  const keys = { schedule: "amourette.notifications", analytics: "amourette.analytics" };
  function readLocal(key, fallback) {
    try {
      return JSON.parse(localStorage.getItem(key)) ?? fallback;
    } catch (e) {
      return fallback;
    }
  }
  function writeLocal(key, value) {
    try {
      localStorage.setItem(key, JSON.stringify(value));
    } catch (e) {
      // No storage: it lasts for the visit.
    }
  }
  const memoryAnalytics = [];
  const timers = new Map();
  function armNotification(id, text, at) {
    clearTimeout(timers.get(id));
    timers.set(
      id,
      setTimeout(() => {
        timers.delete(id);
        forgetNotification(id);
        if ("Notification" in window && Notification.permission === "granted") {
          new Notification("Amourette", { body: text, tag: `amourette-${id}` });
        }
      }, Math.max(0, at - Date.now())),
    );
  }
  function forgetNotification(id) {
    const schedule = readLocal(keys.schedule, {});
    delete schedule[id];
    writeLocal(keys.schedule, schedule);
  }
  function callback(object, method, text) {
    if (runtimeReady && !ended) {
      Module.ccall("amourette_native_callback", null, ["string", "string", "string"], [
        object,
        method,
        text,
      ]);
    }
  }
  function savePicture(file) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  const methods = {
    // A chapter starts waiting: the permission is asked now, and only now.
    sendNotification(text, seconds, id) {
      const at = Date.now() + seconds * 1000;
      const schedule = readLocal(keys.schedule, {});
      schedule[id] = { text, at };
      writeLocal(keys.schedule, schedule);
      armNotification(id, text, at);
      if ("Notification" in window && Notification.permission === "default") {
        Notification.requestPermission().catch(() => {});
      }
    },
    cancelNotification(id) {
      clearTimeout(timers.get(id));
      timers.delete(id);
      forgetNotification(id);
    },
    ShareToAll(path, link) {
      const bytes = Module.FS.readFile(path);
      const file = new File([bytes], "Amourette.png", { type: "image/png" });
      const data = { files: [file], title: "Amourette", text: link };
      if (navigator.canShare && navigator.canShare(data)) {
        navigator.share(data).catch((e) => {
          if (e.name !== "AbortError") savePicture(file);
        });
      } else {
        savePicture(file);
      }
    },
    // Advertising actions. The browser shows no advertisements; the rewarded video has a
    // stand-in that gives the reward when it has run.
    startAction(name) {
      if (name !== "Reward") return;
      showDialog(
        "A rewarded video would play here. When it ends, the chapter opens.",
        [["Close", () => {}, true]],
        5,
        () => callback("TarqestoCMS", "RewardFinished", "1"),
      );
    },
    CheckConsent() {
      showDialog(
        "May the game choose its advertisements for you? (In the browser it shows none; your answer is kept for when it does.)",
        [
          ["No", () => callback("TarqestoCMS", "OnConsentCallback", "false"), true],
          ["Yes", () => callback("TarqestoCMS", "OnConsentCallback", "true")],
        ],
      );
    },
    flurryAnalytics(event) {
      const entry = { event, at: new Date().toISOString() };
      const list = readLocal(keys.analytics, null);
      if (list === null) {
        memoryAnalytics.push(entry);
        writeLocal(keys.analytics, memoryAnalytics);
      } else {
        list.push(entry);
        writeLocal(keys.analytics, list.slice(-1000));
      }
    },
    LoadFbVideo() {},
  };

  // --- What the game calls. -----------------------------------------------------------------
  const amourette = {
    storage,
    timings: {},
    native: {
      call(method, args) {
        const run = methods[method];
        if (!run) return false;
        try {
          run(...args);
        } catch (e) {
          console.error(`Native call ${method} failed:`, e);
        }
        return true;
      },
    },
    firstFrameShown() {
      // From the start of the page's navigation.
      amourette.timings.firstFrame = performance.now();
      hideLoading();
      downloadLaterParts();
    },
    waitingForPart(part) {
      later.waitingFor = later.arrived.has(part) ? "" : part;
      if (!later.waitingFor) {
        hideLoading();
        return;
      }
      if (later.failed) showLaterFailure();
      else setLoading(later.progress, "Loading the next chapters…");
    },
    ended(code, why) {
      ended = true;
      showMessage(why || "The game has closed.", "Play again", () => location.reload());
    },
    openInNewTab(url) {
      let protocol;
      try {
        protocol = new URL(url).protocol;
      } catch (e) {
        return false;
      }
      if (protocol !== "http:" && protocol !== "https:") return false;
      window.open(url, "_blank", "noopener,noreferrer");
      return true;
    },
    // For the console: the analytics events the game has sent, oldest first.
    analytics() {
      return readLocal(keys.analytics, memoryAnalytics);
    },
  };
  globalThis.amourette = amourette;

  // The tab hidden is the game sent to the background: it pauses and saves at once.
  function setHidden(hidden) {
    if (runtimeReady && !ended) Module._amourette_set_hidden(hidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", () => setHidden(document.hidden));
  window.addEventListener("pagehide", () => setHidden(true));
  window.addEventListener("pageshow", (e) => {
    if (e.persisted) setHidden(false);
  });

  function hasWebGL() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
    } catch (e) {
      return false;
    }
  }

  // --- Start. -------------------------------------------------------------------------------
  async function start() {
    if (!hasWebGL()) {
      showMessage(
        "This browser cannot show the game: it needs WebGL, which is switched off or missing here.",
      );
      return;
    }
    setLoading(0, "Loading…");
    let manifest;
    try {
      manifest = await fetchManifest();
    } catch (e) {
      showMessage("The game could not be downloaded. Check the connection and try again.", "Try again", () =>
        location.reload(),
      );
      return;
    }
    const [first, ...rest] = manifest.parts;
    later.parts = rest;
    const firstData = (async () => {
      for (;;) {
        try {
          return await fetchWithRetries(`resources/${first.file}`, first.bytes, first.sha256, (f) =>
            setLoading(f, `Loading… ${Math.round(f * 100)}%`),
          );
        } catch (e) {
          await new Promise((resolve) =>
            showMessage(
              "The game could not be downloaded. Check the connection and try again.",
              "Try again",
              resolve,
            ),
          );
          setLoading(0, "Loading…");
        }
      }
    })();
    const kept = storage.open().then(() => storage.readAll());

    const args = ["--data-dir", "/data"];

    for (const [id, { text, at }] of Object.entries(readLocal(keys.schedule, {}))) {
      armNotification(Number(id), text, at);
    }

    const logLine = (text) => {
      if (text.startsWith("[error]")) console.error(text);
      else if (text.startsWith("[warning]")) console.warn(text);
      else console.log(text);
    };
    globalThis.Module = {
      canvas,
      arguments: args,
      print: logLine,
      printErr: logLine,
      preRun: [
        () => {
          Module.addRunDependency("amourette-files");
          Promise.all([firstData, kept]).then(([data, files]) => {
            Module.FS.mkdirTree("/data");
            for (const [path, bytes] of files) {
              const slash = path.lastIndexOf("/");
              Module.FS.mkdirTree(path.slice(0, slash) || "/");
              Module.FS.writeFile(path, bytes);
            }
            layOut(first, data);
            setLoading(1, "Starting…");
            Module.removeRunDependency("amourette-files");
          });
        },
      ],
      onRuntimeInitialized() {
        runtimeReady = true;
      },
      onAbort(what) {
        ended = true;
        showMessage("The game stopped because of an error. Reloading the page starts it again.", "Reload", () =>
          location.reload(),
        );
      },
    };
    const script = document.createElement("script");
    script.src = "amourette.js";
    script.onerror = () =>
      showMessage("The game could not be downloaded. Check the connection and try again.", "Try again", () =>
        location.reload(),
      );
    document.body.append(script);
  }
  // One game at a time in a browser, as on a data folder of the desktop: a second tab would
  // overwrite the first one's progress with its own. A tab that waits for the lock says why,
  // and starts when the other closes (a reload waits a moment for its old page, too).
  if (navigator.locks && navigator.locks.request) {
    let granted = false;
    const waiting = setTimeout(() => {
      if (!granted) {
        showMessage(
          "The game is already open in another tab of this browser. It starts here when that tab closes.",
        );
      }
    }, 1500);
    navigator.locks.request("amourette-game", () => {
      granted = true;
      clearTimeout(waiting);
      $("message").hidden = true;
      start();
      // Held for as long as this page is open.
      return new Promise(() => {});
    });
  } else {
    start();
  }
})();
