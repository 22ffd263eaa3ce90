// Bowline's browser build in Debian's headless Chromium, driven through puppeteer-core (no browser is
// downloaded). Each check plays the game as a learner would, on a desktop-sized page and on an emulated
// phone (390x844 at 3x, touch), reading the game's state through the page's inspection hooks
// (bowline_dump, bowline_screen_point). Usage: node run.mjs <build/web> <output folder> [desktop picture]
//   BOWLINE_CHROMIUM   the browser (default /usr/lib/chromium/chromium)
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { comparePictures } from "./pictures.mjs";

const [buildDir, outDir, desktopPicture] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error("usage: node run.mjs <build/web> <output folder> [desktop free-sailing picture]");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const here = path.dirname(new URL(import.meta.url).pathname);

const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const PHONE_UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const results = [];
const measurements = {};

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(here, "serve.py"), "--root", buildDir, "--port", "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.once("data", (line) => resolve({ server, url: line.toString().trim() }));
    server.once("error", reject);
  });
}

// One page of the game in a fresh browser profile (its own IndexedDB), or in `context` to share one.
async function openGame(browser, url, viewport, { context, query = "" } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));
  await page.setViewport(viewport);
  const game = { page, ctx, logs, viewport, touch: viewport.hasTouch };
  await load(game, url + query);
  return game;
}

async function load(game, address) {
  await game.page.goto(address, { waitUntil: "load" });
  await waitFor(game, () => window.Module && Module.bowlineFrames > 2, "the game's first frames", 120000);
}

async function waitFor(game, predicate, what, timeout = 30000, ...args) {
  try {
    await game.page.waitForFunction(predicate, { timeout, polling: 100 }, ...args);
  } catch (e) {
    throw new Error(`timed out waiting for ${what}\n  page log:\n    ${game.logs.slice(-25).join("\n    ")}`);
  }
}

async function dump(game) {
  const text = await game.page.evaluate(() => Module.UTF8ToString(Module.ccall("bowline_dump", "number", [], [])));
  return JSON.parse(text);
}
const find = (world, objectPath) => world.objects.find((o) => o.path === objectPath);
const field = (world, objectPath, component, name) => find(world, objectPath)?.fields?.[component]?.[name];

async function screenPoint(game, objectPath) {
  const text = await game.page.evaluate(
    (p) => Module.UTF8ToString(Module.ccall("bowline_screen_point", "number", ["string"], [p])), objectPath);
  if (!text) return null;
  const [x, y] = text.split(",").map(Number);
  return { x, y };
}

// Waits until the object is shown, then taps it (a finger on the phone, the mouse on the desktop).
async function tap(game, objectPath) {
  let point = null;
  for (let i = 0; i < 100 && !point; ++i) {
    point = await screenPoint(game, objectPath);
    if (!point) await sleep(100);
  }
  if (!point) throw new Error(`nothing to tap at '${objectPath}'`);
  if (game.touch) {
    const cdp = await game.page.createCDPSession();
    const touch = [{ x: point.x, y: point.y, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touch });
    await sleep(60);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  } else {
    await game.page.mouse.click(point.x, point.y, { delay: 60 });
  }
  await sleep(150);
}

async function swipe(game, from, to) {
  const steps = 8;
  if (game.touch) {
    const cdp = await game.page.createCDPSession();
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...from, id: 1 }] });
    for (let i = 1; i <= steps; ++i) {
      const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps, id: 1 };
      await sleep(30);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  } else {
    await game.page.mouse.move(from.x, from.y);
    await game.page.mouse.down();
    await game.page.mouse.move(to.x, to.y, { steps });
    await game.page.mouse.up();
  }
  await sleep(300);
}

async function waitForScene(game, scene, timeout = 60000) {
  const start = Date.now();
  let world;
  while (Date.now() - start < timeout) {
    world = await dump(game);
    if (world.scene === scene) return world;
    await sleep(200);
  }
  throw new Error(`the scene stayed '${world?.scene}', not '${scene}'`);
}

async function waitForField(game, objectPath, component, name, wanted, timeout = 20000) {
  const start = Date.now();
  let value;
  while (Date.now() - start < timeout) {
    value = field(await dump(game), objectPath, component, name);
    if (wanted(value)) return value;
    await sleep(150);
  }
  throw new Error(`${objectPath} ${component}.${name} stayed ${JSON.stringify(value)}`);
}

async function picture(game, name) {
  const file = path.join(outDir, name + ".png");
  await game.page.screenshot({ path: file });
  return file;
}

// The zone of the picker that answers a question ("Close Hauled Port Tack" is PTCloseHaul).
function zoneFor(answer) {
  if (answer === "In Irons") return "Irons";
  if (answer === "Run") return "Run";
  const m = answer.match(/^(Close Hauled|Close Reach|Beam Reach|Broad Reach) (Port|Starboard) Tack$/);
  if (!m) throw new Error(`no zone answers '${answer}'`);
  const point = { "Close Hauled": "CloseHaul", "Close Reach": "CloseReach", "Beam Reach": "BeamReach",
                  "Broad Reach": "BroadReach" }[m[1]];
  return (m[2] === "Port" ? "PT" : "ST") + point;
}

const MANAGER = "POSModuleManager";
const SWIPE_MENU = "Canvas/SafeArea/Lessons";

// First run to a finished points-of-sail quiz, by taps alone; then the stars after a reload.
async function firstRunToQuiz(browser, url, viewport, label) {
  const game = await openGame(browser, url, viewport);
  try {
    let world = await waitForScene(game, "SelectLanguage");
    if (!find(world, "Canvas/Panel/ConfirmButton")?.active) throw new Error("the first run offers no language choice");
    await picture(game, `${label}-1-language`);
    await tap(game, "Canvas/Panel/ConfirmButton");
    await waitForScene(game, "MainMenu");
    await tap(game, "Canvas/StartPanel");
    await waitForField(game, SWIPE_MENU, "SwipeMenu", "canSwipe", (v) => v === true);
    await sleep(500);
    await picture(game, `${label}-2-menu`);

    // The lessons deck follows a swipe to the next card and back.
    const slides = await screenPoint(game, "Canvas/SafeArea/Lessons/Slides/POSSlide/Card");
    const width = game.viewport.width;
    await swipe(game, { x: slides.x + width * 0.25, y: slides.y }, { x: slides.x - width * 0.25, y: slides.y });
    await waitForField(game, SWIPE_MENU, "SwipeMenu", "currentSlideIndex", (v) => v === 1);
    await sleep(600);
    await swipe(game, { x: slides.x - width * 0.25, y: slides.y }, { x: slides.x + width * 0.25, y: slides.y });
    await waitForField(game, SWIPE_MENU, "SwipeMenu", "currentSlideIndex", (v) => v === 0);
    await sleep(600);

    await tap(game, "Canvas/SafeArea/Lessons/Slides/POSSlide/Card/StartButton");
    await waitForScene(game, "POS");
    await tap(game, "Canvas/Instructions/Deck/SkipButton");
    await tap(game, "Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton");
    await tap(game, "Canvas/ModeMenu/Panel/BasicButton");
    await waitForField(game, MANAGER, MANAGER, "gameState", (v) => v === "Playing");
    let answered = 0;
    for (let rounds = 0; answered < 60 && rounds < 600; ++answered, ++rounds) {
      world = await dump(game);
      const manager = find(world, MANAGER).fields[MANAGER];
      if (manager.completedBasicMode) break;
      // Between questions (the answer's feedback) nothing is asked.
      if (manager.gameState !== "Playing" || manager.isCameraRotating || !manager.openQuestion) {
        await sleep(150);
        --answered;
        continue;
      }
      if (answered === 3) await picture(game, `${label}-3-quiz`);
      const zone = zoneFor(manager.openQuestion);
      // The boat turns to the tapped point of sail before the answer is submitted. A tap while the
      // picture still settles after the last answer may miss, as a learner's would: tap again.
      for (let attempt = 1; ; ++attempt) {
        await tap(game, "Picker/Zones/" + zone);
        try {
          await waitForField(game, MANAGER, "ApparentWindAnimHandler", "lastPOSHit", (v) => v === zone, 2000);
          break;
        } catch (e) {
          if (attempt === 3) throw e;
        }
      }
      await waitForField(game, MANAGER, "ApparentWindAnimHandler", "boatAnimState", (v) => v === zone, 5000);
      await tap(game, "Canvas/SafeArea/Sidebar/QuizPanel/SubmitButton");
      await sleep(250);
    }
    try {
      await waitForField(game, MANAGER, MANAGER, "completedBasicMode", (v) => v === true);
    } catch (e) {
      const manager = find(await dump(game), MANAGER)?.fields?.[MANAGER];
      await picture(game, `${label}-4-unfinished`);
      throw new Error(`the quiz did not finish after ${answered} answers: ${JSON.stringify(manager)}`);
    }
    await sleep(800);
    await picture(game, `${label}-4-finished`);
    const corrects = field(await dump(game), MANAGER, MANAGER, "corrects");
    // The save reaches IndexedDB before the reload.
    await waitFor(game, () => (Module.bowlineSyncs || 0) > 0 && !Module.bowlineSync.running, "the save's sync");

    await load(game, url);
    world = await waitForScene(game, "MainMenu");
    await tap(game, "Canvas/StartPanel");
    await waitForField(game, SWIPE_MENU, "SwipeMenu", "canSwipe", (v) => v === true);
    await sleep(500);
    await picture(game, `${label}-5-after-reload`);
    await tap(game, "Canvas/SafeArea/Lessons/Slides/POSSlide/Card/StartButton");
    await waitForScene(game, "POS");
    const kept = await waitForField(game, MANAGER, MANAGER, "completedBasicMode", (v) => v !== undefined);
    if (kept !== true) throw new Error("the finished quiz was forgotten after the reload");
    return `${answered} answers (${corrects} right), kept after the reload`;
  } finally {
    await game.ctx.close();
  }
}

async function uprightPhone(browser, url) {
  const game = await openGame(browser, url, PHONE_UPRIGHT);
  try {
    await sleep(1500);
    await picture(game, "phone-upright");
    const world = await dump(game);
    // The game's own "turn your device" screen, as on a phone app.
    const shown = world.objects.find((o) => o.active && /turn your device/i.test(o.fields?.Text?.text || ""));
    if (!shown) throw new Error("a phone held upright does not ask to be turned");
    return `canvas ${world.screen?.width ?? "?"}x${world.screen?.height ?? "?"}: ${shown.path} asks to turn the phone`;
  } finally {
    await game.ctx.close();
  }
}

// Free sailing from the same seed as the desktop picture, compared within a tolerance.
async function freeSailingPicture(browser, url) {
  const game = await openGame(browser, url, DESKTOP, { query: "?scene=FreeSail&seed=1&device=desktop" });
  try {
    await waitForScene(game, "FreeSail");
    // As tests/web/free-sailing.txt does on the desktop: the first boat, then three seconds of sailing.
    await tap(game, "HUD/Instructions/Panel/StartButton");
    await sleep(3000);
    const file = await picture(game, "free-sailing-browser");
    if (!desktopPicture) return "no desktop picture given: browser picture only";
    const difference = await comparePictures(file, desktopPicture, path.join(outDir, "free-sailing-difference.png"));
    measurements.freeSailingDifference = difference;
    if (difference.meanDifference > 0.07) {
      throw new Error(`the browser's picture differs from the desktop's by ${difference.meanDifference.toFixed(3)} on average`);
    }
    return `mean difference ${difference.meanDifference.toFixed(3)} (of 1), ${(difference.pixelsOff * 100).toFixed(1)} % of pixels off by more than 0.25`;
  } finally {
    await game.ctx.close();
  }
}

// The page is killed while a save is on its way to IndexedDB: the next visit must find either what the
// last finished sync stored or the new save, whole, never a torn file.
async function killedDuringSave(browser, url) {
  const ctx = await browser.createBrowserContext();
  try {
    const game = await openGame(browser, url, DESKTOP, { context: ctx });
    await waitForScene(game, "SelectLanguage");
    await tap(game, "Canvas/Panel/ConfirmButton");
    await waitForScene(game, "MainMenu");
    // The language choice is stored: this is the "previous" state.
    await waitFor(game, () => Module.bowlineSyncs > 0 && !Module.bowlineSync.running, "the first sync");
    const syncsBefore = await game.page.evaluate(() => Module.bowlineSyncs);
    await tap(game, "Canvas/StartPanel");
    await waitForField(game, SWIPE_MENU, "SwipeMenu", "canSwipe", (v) => v === true);
    // Starting the lesson writes the save; the page dies as soon as that write's sync has begun.
    await tap(game, "Canvas/SafeArea/Lessons/Slides/POSSlide/Card/StartButton");
    await waitFor(game, (n) => Module.bowlineSyncs > n || Module.bowlineSync.running, "the save's sync", 30000,
                  syncsBefore);
    const cdp = await game.page.createCDPSession();
    // The crashed tab is left as it is (closing it waits for a reply that never comes); the context goes
    // at the end.
    // Page.crash never answers: not waited for.
    cdp.send("Page.crash").catch(() => {});
    await sleep(1000);

    const again = await openGame(browser, url, DESKTOP, { context: ctx });
    const world = await waitForScene(again, "MainMenu");
    const problems = world.log.filter((l) => l.level !== "info" && /save|xml|prefer/i.test(l.text));
    const files = await again.page.evaluate(() => FS.readdir("/libsdl/Bowline/Bowline/").filter((f) => !f.startsWith(".")));
    await again.page.close();
    if (problems.length) throw new Error("after the kill: " + problems.map((l) => l.text).join("; "));
    return `back at the main menu after the kill, ${files.join(", ")} read without complaint`;
  } finally {
    await ctx.close();
  }
}

async function harbourFrames(browser, url) {
  const game = await openGame(browser, url, DESKTOP, { query: "?scene=Harbour&seed=1&device=desktop" });
  try {
    await waitForScene(game, "Harbour");
    await sleep(2000);
    const sample = await game.page.evaluate(async () => {
      const frames0 = Module.bowlineFrames, ms0 = Module.bowlineFrameMs, t0 = performance.now();
      await new Promise((r) => setTimeout(r, 8000));
      return { frames: Module.bowlineFrames - frames0, workMs: Module.bowlineFrameMs - ms0, wallMs: performance.now() - t0 };
    });
    measurements.harbour = { msPerFrame: sample.wallMs / sample.frames, workMsPerFrame: sample.workMs / sample.frames };
    return `${(sample.wallMs / sample.frames).toFixed(1)} ms a frame (${(sample.workMs / sample.frames).toFixed(1)} ms of it in the game's frame)`;
  } finally {
    await game.ctx.close();
  }
}

async function firstFrameTime(browser, url) {
  const game = await openGame(browser, url, DESKTOP);
  try {
    const t = await game.page.evaluate(() => ({ first: Module.bowlineFirstFrameAt, started: Module.bowlineStarted }));
    measurements.firstInteractiveFrameMs = t.first;
    return `first frame ${Math.round(t.first)} ms after navigation (main started at ${Math.round(t.started)} ms)`;
  } finally {
    await game.ctx.close();
  }
}

async function noWebGL2(browser, url) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : original.call(this, kind, ...rest);
      };
    });
    await page.goto(url, { waitUntil: "load" });
    const text = await page.$eval("#problem", (e) => (getComputedStyle(e).display !== "none" ? e.textContent : ""));
    if (!/WebGL 2/.test(text)) throw new Error("no message when WebGL 2 is missing");
    return "the page says that WebGL 2 is missing";
  } finally {
    await ctx.close();
  }
}

// Typing into a text field of the game: a tap on the field focuses the page's hidden text box over it (the
// phone's on-screen keyboard comes up for it), and what reaches the field arrives once, whether it comes as
// a real keyboard's keys or as the text an on-screen keyboard inserts (an `input` event without keys).
const TYPING_FIELD = "GalleryTyping/SafeArea/TypingField";

async function fieldText(game) {
  return field(await dump(game), TYPING_FIELD, "InputField", "text");
}

async function typingIntoAField(browser, url, viewport) {
  const game = await openGame(browser, url, viewport, { query: "?scene=UiGallery" });
  try {
    await waitForScene(game, "UiGallery");
    // The gallery's tour ends on the awards page; the field stays on top of it all along.
    await waitFor(game, () => {
      const w = JSON.parse(Module.UTF8ToString(Module.ccall("bowline_dump", "number", [], [])));
      return w.objects.some((o) => o.path === "GalleryHud/AwardsPage" && o.active);
    }, "the gallery's last panel", 40000);
    await sleep(500);
    const focusedBox = () => game.page.evaluate(() => document.activeElement?.id === "text-entry");
    if (await focusedBox()) throw new Error("the hidden text box has the focus before any field is edited");

    await tap(game, TYPING_FIELD);
    await waitForField(game, TYPING_FIELD, "InputField", "isFocused", (v) => v === true, 5000);
    await waitFor(game, () => document.activeElement?.id === "text-entry", "the hidden text box's focus", 5000);
    // The box lies over the field, so the page has nothing to scroll to.
    const centre = await screenPoint(game, TYPING_FIELD);
    const box = await game.page.$eval("#text-entry", (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, opacity: getComputedStyle(e).opacity,
               scroll: window.scrollY + document.documentElement.scrollTop };
    });
    if (!(centre.x > box.left && centre.x < box.right && centre.y > box.top && centre.y < box.bottom)) {
      throw new Error(`the hidden text box ${JSON.stringify(box)} is not over the field at ${JSON.stringify(centre)}`);
    }
    if (box.opacity !== "0" || box.scroll !== 0) throw new Error(`the text box shows or scrolled: ${JSON.stringify(box)}`);

    const expectText = async (wanted, how) => {
      try {
        await waitForField(game, TYPING_FIELD, "InputField", "text", (v) => v === wanted, 3000);
      } catch (e) {
        throw new Error(`${how}: the field holds ${JSON.stringify(await fieldText(game))}, not ${JSON.stringify(wanted)}`);
      }
      // Nothing more trickles in a moment later (a second path delivering the same letters).
      await sleep(300);
      const later = await fieldText(game);
      if (later !== wanted) throw new Error(`${how}: the field went on to ${JSON.stringify(later)}`);
    };

    // A real keyboard: key events, which SDL reads; the box must not pass the same letters on again.
    await game.page.keyboard.type("Kiel", { delay: 30 });
    await expectText("Kiel", "keys typed");
    await game.page.keyboard.press("Backspace");
    await expectText("Kie", "a real Backspace");

    // An on-screen keyboard: text inserted into the focused box without key presses. Quotes and markup
    // are only ever letters in the field.
    const cdp = await game.page.createCDPSession();
    await cdp.send("Input.insertText", { text: "l Hafen" });
    await expectText("Kiel Hafen", "text inserted as an on-screen keyboard does");
    await cdp.send("Input.insertText", { text: "\"<b>');x" });
    await expectText("Kiel Hafen\"<b>');x", "inserted quotes and markup");
    // Its Backspace: an `input` event deleting backwards, its key unknown to SDL (229).
    await game.page.evaluate(() => {
      const box = document.getElementById("text-entry");
      box.dispatchEvent(new KeyboardEvent("keydown", { key: "Unidentified", keyCode: 229, bubbles: true }));
      document.execCommand("delete");
    });
    await expectText("Kiel Hafen\"<b>');", "an on-screen Backspace");
    // A long paste goes in whole, in pieces the size SDL's text events hold, cut between letters.
    const long = "Ährensbürger Straße 12, 24103 Kiel–Düsternbrook";
    await cdp.send("Input.insertText", { text: long });
    await expectText("Kiel Hafen\"<b>');" + long, "a long paste");
    await cdp.detach();

    // Its Enter (key code 229) ends the edit, and the box lets go of the focus (the keyboard goes away).
    await game.page.evaluate(() => {
      const box = document.getElementById("text-entry");
      const enter = new KeyboardEvent("keydown", { key: "Enter", bubbles: true });
      Object.defineProperty(enter, "keyCode", { get: () => 229 });
      box.dispatchEvent(enter);
    });
    await waitForField(game, TYPING_FIELD, "InputField", "isFocused", (v) => v === false, 5000);
    await waitFor(game, () => document.activeElement?.id !== "text-entry", "the text box to let go of the focus", 5000);
    // After the edit, letters typed go nowhere.
    await game.page.keyboard.type("zz");
    await game.page.evaluate(() => document.getElementById("text-entry").dispatchEvent(new InputEvent("input", { inputType: "insertText", data: "y" })));
    await sleep(400);
    const after = await fieldText(game);
    if (after !== "Kiel Hafen\"<b>');" + long) throw new Error(`letters after the edit reached the field: ${JSON.stringify(after)}`);
    return `keys, inserted text, both Backspaces and Enter arrive once; the box sits over the field`;
  } finally {
    await game.ctx.close();
  }
}

const checks = [
  ["phone: first run, menu swipe, quiz by taps, stars after reload", (b, u) => firstRunToQuiz(b, u, PHONE, "phone")],
  ["desktop: first run, menu swipe, quiz by clicks, stars after reload", (b, u) => firstRunToQuiz(b, u, DESKTOP, "desktop")],
  ["phone held upright", uprightPhone],
  ["phone: typing into a text field", (b, u) => typingIntoAField(b, u, PHONE)],
  ["desktop: typing into a text field", (b, u) => typingIntoAField(b, u, DESKTOP)],
  ["free sailing looks as on the desktop", freeSailingPicture],
  ["a page killed during a save keeps a readable save", killedDuringSave],
  ["no WebGL 2: a message, not a blank page", noWebGL2],
  ["time to the first interactive frame", firstFrameTime],
  ["harbour frame time", harbourFrames],
];

const { server, url } = await startServer();
const browser = await puppeteer.launch({
  executablePath: process.env.BOWLINE_CHROMIUM || "/usr/lib/chromium/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--ignore-gpu-blocklist", "--autoplay-policy=user-gesture-required"],
});
let failed = 0;
const only = process.env.BOWLINE_WEB_ONLY;
try {
  for (const [name, check] of checks) {
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      const note = await check(browser, url);
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${note}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${e.message}`);
    }
  }
} finally {
  await browser.close();
  server.kill();
}
fs.writeFileSync(path.join(outDir, "measurements.json"), JSON.stringify(measurements, null, 2));
console.log(failed ? `${failed} browser check(s) failed; pictures in ${outDir}` : `every browser check passed; pictures in ${outDir}`);
process.exit(failed ? 1 : 0);
