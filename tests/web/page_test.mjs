// The web build in Debian's Chromium as a phone (390x844 CSS pixels, pixel ratio 3, touch): a new
// player's taps from consent to a race, the race won with fingers on the on-screen controls, home, a
// reload that keeps the progress, a second tab refused, pictures of the menu and a race compared with
// the reference pictures, and the phone's tilt steering that race. Prints the page's measured download, load time and pictures per second.
// usage: node page_test.mjs URL REFERENCE_DIR OUT_DIR COMPARE_PICTURES
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";

const [base, referenceDir, outDir, compare] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const save = "flow" + process.pid;  // a save of this run's own
const measured = {};
let browser;
let context;
let page;
let held;  // the held page of the pictures, left in its race

before(async () => {
  // SwiftShader as ANGLE's device lets Chromium composite on it: left to itself, headless Chromium takes
  // SwiftShader for no GPU, composites in software and reads the 1170x2532 WebGL canvas back to memory on
  // every picture, which halves the page's pictures per second.
  const args = ["--use-angle=swiftshader", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: process.env.RACER_CHROMIUM, args });
  context = await browser.newContext(phone);
});

after(async () => {
  writeFileSync(join(outDir, "measured.json"), JSON.stringify(measured, null, 2) + "\n");
  for (const [what, value] of Object.entries(measured)) console.log(`measured: ${what} = ${value}`);
  await browser?.close();
});

async function open(query) {
  const p = await context.newPage();
  p.on("pageerror", e => console.log("page error:", e.message));
  await p.goto(base + query);
  return p;
}

async function until(p, what, check, seconds = 60, arg = undefined) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await p.evaluate(check, arg);
    if (value) return value;
    if (Date.now() > end) assert.fail(`no ${what} within ${seconds} s (scene ${await p.evaluate(() => pocketRacer.scene())})`);
    await p.waitForTimeout(100);
  }
}

// Taps the button's centre with a finger once the game reports it pressable on top.
async function tap(p, path, seconds = 120) {
  const b = await until(p, `pressable ${path}`, at => pocketRacer.buttons().find(b => b.path === at) || null,
                        seconds, path).catch(() => null);
  if (!b) {
    const shown = await p.evaluate(() => pocketRacer.buttons().map(b => b.path).join(", "));
    assert.fail(`no pressable ${path} within ${seconds} s; pressable: ${shown}`);
  }
  await p.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  await p.waitForTimeout(150);
}

// Fingers held on the screen through Chromium's own touch input. A touchStart or touchMove lists every
// finger down (Chromium presses the new ones and moves the others); a touchEnd lists only the fingers
// lifted, since a finger left out of a touchMove stays down.
class Fingers {
  constructor(p) { this.p = p; this.down = new Map(); }
  async send(type, touchPoints) {
    this.cdp ??= await this.p.context().newCDPSession(this.p);
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async press(id, at) {
    const isNew = !this.down.has(id);
    this.down.set(id, at);
    await this.send(isNew ? "touchStart" : "touchMove", [...this.down].map(([i, a]) => ({ id: i, x: a.x, y: a.y })));
  }
  async lift(id) {
    const at = this.down.get(id);
    if (!this.down.delete(id)) return;
    await this.send("touchEnd", [{ id, x: at.x, y: at.y }]);
  }
}

const centre = c => ({ x: c.x + c.width / 2, y: c.y + c.height / 2 });

test("the page loads and draws its first frame", async () => {
  const started = Date.now();
  page = await open(`?seed=1&save=${save}`);
  await page.evaluate(() => pocketRacer.ready);
  measured.load_to_first_frame_ms = await page.evaluate(() => Math.round(performance.now()));
  measured.wall_load_to_first_frame_ms = Date.now() - started;
  const bytes = await page.evaluate(() => performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource")).reduce((sum, e) => sum + e.transferSize, 0));
  measured.download_compressed_bytes = bytes;
  const box = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
  });
  // Device pixels, so text is crisp at the phone's pixel ratio.
  assert.deepEqual([box.width, box.height, box.css], [1170, 2532, 390]);
  assert.ok(await page.evaluate(() => pocketRacer.hash().startsWith("hash = ")));
});

test("touches take a new player from consent through the menu to level 1", async () => {
  await tap(page, "Canvas/PrivacyPannel/Accept", 90);
  await tap(page, "Canvas/PrivacyPanel/Accept");
  await until(page, "the menu", () => pocketRacer.scene() === "Menu");
  await tap(page, "Canvas/AvatarPanel/Continue");
  await tap(page, "Canvas/SpinerPanel/SpinButton");
  await tap(page, "Canvas/SpinerPanel/CongratsPanel/CloseButton", 240);
  await tap(page, "Canvas/SpinerPanel/BackButton");
  await tap(page, "Canvas/MainMenu/Play");
  await tap(page, "Canvas/CarSelection/RaceButtons/Continue");
  await tap(page, "Canvas/LevelSelection/ModeSelection/RaceCard");
  await tap(page, "Canvas/LevelSelection/Difficulty/Easy");
  await tap(page, "Canvas/LevelSelection/LevelGrid/RaceLevels/Level1");
  await until(page, "the race", () => pocketRacer.scene() === "GamePlay");
});

test("fingers on the on-screen controls win the race, and Home goes to the menu", async () => {
  // The touch buttons scheme: arrows to steer beside the pedals.
  await tap(page, "Canvas/GamePlayUI/PauseButton", 60);
  await tap(page, "Canvas/PausePanel/Settings");
  await tap(page, "Canvas/SettingsPanel/TouchButtons");
  await tap(page, "Canvas/SettingsPanel/Close");
  await tap(page, "Canvas/PausePanel/Resume");
  const controls = await until(page, "the touch buttons", () => {
    const all = pocketRacer.controls();
    return ["Throttle", "Left", "Right"].every(k => all.some(c => c.kind === k)) ? all : null;
  });
  const at = kind => centre(controls.find(c => c.kind === kind));
  // The race's pictures, counted by the page's own animation frames while the race runs.
  await page.evaluate(() => {
    window.racePictures = 0;
    const count = () => { ++window.racePictures; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const nosButton = await until(page, "the NOS button", () =>
    pocketRacer.buttons().find(b => b.path === "Canvas/GamePlayUI/NosButton") || null);
  const nos = centre(nosButton);
  const fingers = new Fingers(page);
  // One race: one finger keeps the throttle down; a second steers on the arrows for the road 15 m ahead
  // (a degree and a half off the heading is worth a correction, half a degree is straight enough); a
  // third taps NOS on the straights.
  const race = async () => {
    await fingers.press(0, at("Throttle"));
    const start = Date.now();
    let steering = null;
    let lastNos = 0;
    let car = {};
    for (;;) {
      car = await page.evaluate(() => pocketRacer.car());
      if (car.over) break;
      assert.ok(Date.now() - start < 600000, `the race did not end within 10 minutes: ${JSON.stringify(car)}`);
      const off = car.bearing ?? 0;
      let want = steering;
      if (Math.abs(off) > 1.5) want = off < 0 ? "Left" : "Right";
      else if (Math.abs(off) < 0.5) want = null;
      if (want !== steering) {
        if (steering) await fingers.lift(1);
        if (want) await fingers.press(1, at(want));
        steering = want;
      }
      if (!steering && Math.abs(off) < 2 && car.speed > 60 && Date.now() - lastNos > 1000) {
        await fingers.press(2, nos);
        await fingers.lift(2);
        lastNos = Date.now();
      }
      await page.waitForTimeout(10);
    }
    await fingers.lift(2);
    await fingers.lift(1);
    await fingers.lift(0);
    return car;
  };
  // A good driver wins most races; a lost one is raced again from its Retry, as a player would.
  const raceStart = Date.now();
  const places = [];
  let ending;
  for (let attempt = 1; ; ++attempt) {
    const car = await race();
    places.push(car.place);
    ending = await until(page, "the race's last panel", () => pocketRacer.buttons().map(b => b.path)
      .find(p => /^Canvas\/Level(Complete|Fail)Panel\//.test(p)) ?? null, 30);
    if (ending.startsWith("Canvas/LevelCompletePanel/") || attempt === 3) break;
    await tap(page, "Canvas/LevelFailPanel/Retry", 30);
    await until(page, "the race again", () => pocketRacer.car().started === true && !pocketRacer.car().over, 120);
  }
  const seconds = (Date.now() - raceStart) / 1000;
  measured.race_seconds = Math.round(seconds);
  measured.race_pictures_per_second = Math.round(10 * await page.evaluate(() => window.racePictures) / seconds) / 10;
  measured.race_places = places.join(",");
  assert.match(ending, /LevelCompletePanel/, `three races lost, in places ${places.join(", ")}`);
  await tap(page, "Canvas/LevelCompletePanel/Claim", 30);
  const coins = await until(page, "the payout", () => pocketRacer.prefs().Cash > 0 && pocketRacer.prefs().Cash);
  measured.coins_after_level_1 = coins;
  // Home from the next race's pause panel, as a player leaves.
  await until(page, "the menu or the next race", () => ["Menu", "GamePlay"].includes(pocketRacer.scene()));
  if (await page.evaluate(() => pocketRacer.scene()) === "GamePlay") {
    await tap(page, "Canvas/GamePlayUI/PauseButton", 60);
    await tap(page, "Canvas/PausePanel/Home");
  }
  await until(page, "the menu", () => pocketRacer.scene() === "Menu");
});

test("a reload keeps the coins and the unlocked level", async () => {
  const before = await page.evaluate(() => pocketRacer.prefs());
  assert.ok(before.Cash > 0);
  await page.reload();
  await page.evaluate(() => pocketRacer.ready);
  const now = await page.evaluate(() => pocketRacer.prefs());
  assert.equal(now.Cash, before.Cash);
  // Levels count from 0 in the save: the race won unlocked the second level of the Race kind.
  assert.equal(before["0Level1"], 1, `level 2 unlocked before the reload: ${JSON.stringify(before)}`);
  assert.equal(now["0Level1"], 1, `level 2 unlocked after the reload: ${JSON.stringify(now)}`);
});

test("a second tab on the same save is refused; another save plays beside it", async () => {
  const second = await open(`?seed=1&save=${save}`);
  await until(second, "the refusal", () => window.pocketRacer.refused === true, 30);
  const text = await second.textContent("#message");
  assert.match(text, /already open in another tab/);
  assert.equal(await second.evaluate(() => typeof Module.ccall), "undefined", "the refused tab loaded the game");
  await second.close();
  const other = await open(`?seed=1&save=${save}other`);
  await other.evaluate(() => pocketRacer.ready);
  await other.close();
});

// Held frames: the page advances only when told, so the pictures come out the same on every run.
// tools/web_reference.sh makes the reference pictures anew (RACER_WEB_NEW_REFERENCE=1).
async function picture(p, name) {
  const file = join(outDir, name);
  await p.screenshot({ path: file });
  if (process.env.RACER_WEB_NEW_REFERENCE === "1") {
    mkdirSync(referenceDir, { recursive: true });
    copyFileSync(file, join(referenceDir, name));
    // README's picture of the page: the phone's screen at its CSS size.
    await p.screenshot({ path: join(outDir, name.replace(".png", "_phone.png")), scale: "css" });
    return;
  }
  // As the desktop pictures: 10 levels per channel, up to 0.02 % of the pixels (600 of 1170x2532) off.
  try {
    execFileSync(compare, [join(referenceDir, name), file, "10", "600"], { stdio: "pipe" });
  } catch (e) {
    assert.fail(`${name} differs from the reference: ${e.stderr}`);
  }
}

async function heldTap(p, path) {
  const b = await p.evaluate(at => pocketRacer.buttons().find(b => b.path === at) || null, path);
  assert.ok(b, `no pressable ${path}`);
  await p.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  await p.evaluate(() => pocketRacer.step(2));
}

test("pictures of the menu and a race match the reference pictures", async () => {
  const p = await open(`?seed=1&hold&save=${save}pictures`);
  await p.evaluate(() => pocketRacer.ready);
  const stepUntil = async (what, check, arg) => {
    for (let i = 0; i < 3000; i++) {
      if (await p.evaluate(check, arg)) return;
      await p.evaluate(() => pocketRacer.step(10));
    }
    assert.fail(`no ${what} in 30000 frames`);
  };
  const showing = path => pocketRacer.buttons().some(b => b.path === path);  // run in the page
  // Each step: what is waited for, and the button then tapped once it shows.
  const walk = async steps => {
    for (const [what, path] of steps) {
      await stepUntil(what, showing, path);
      await heldTap(p, path);
    }
  };
  await walk([
    ["consent", "Canvas/PrivacyPannel/Accept"],
    ["privacy", "Canvas/PrivacyPanel/Accept"],
    ["the menu", "Canvas/AvatarPanel/Continue"],
    ["the wheel", "Canvas/SpinerPanel/SpinButton"],
    ["the prize", "Canvas/SpinerPanel/CongratsPanel/CloseButton"],
    ["the wheel's way back", "Canvas/SpinerPanel/BackButton"],
  ]);
  await stepUntil("the main menu", showing, "Canvas/MainMenu/Play");
  await p.evaluate(() => pocketRacer.step(60));
  await picture(p, "web_menu.png");
  await walk([
    ["the main menu", "Canvas/MainMenu/Play"],
    ["the car", "Canvas/CarSelection/RaceButtons/Continue"],
    ["the modes", "Canvas/LevelSelection/ModeSelection/RaceCard"],
    ["the levels", "Canvas/LevelSelection/Difficulty/Easy"],
    ["level 1", "Canvas/LevelSelection/LevelGrid/RaceLevels/Level1"],
  ]);
  await stepUntil("the race's controls", () => pocketRacer.controls().length > 0);
  await p.evaluate(() => pocketRacer.step(240));
  await picture(p, "web_race.png");
  held = p;
});

test("under the tilt scheme the phone's own tilt steers the car", async () => {
  const p = held;
  assert.ok(p, "no race is held open");
  const stepUntilShowing = async path => {
    for (let i = 0; i < 300; i++) {
      if (await p.evaluate(at => pocketRacer.buttons().some(b => b.path === at), path)) return;
      await p.evaluate(() => pocketRacer.step(10));
    }
    assert.fail(`no pressable ${path} in 3000 frames`);
  };
  for (const path of ["Canvas/GamePlayUI/PauseButton", "Canvas/PausePanel/Settings", "Canvas/SettingsPanel/Tilt",
                      "Canvas/SettingsPanel/Close", "Canvas/PausePanel/Resume"]) {
    await stepUntilShowing(path);
    await heldTap(p, path);
  }
  await p.evaluate(() => pocketRacer.step(10));
  assert.ok(await p.evaluate(() => pocketRacer.controls().some(c => c.kind === "Tilt")), "no tilt gauge on screen");
  // The phone turned through Chromium's own orientation sensor: full lock at 30 degrees, either way.
  const cdp = await p.context().newCDPSession(p);
  const steerAt = async gamma => {
    await cdp.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 0, gamma });
    const end = Date.now() + 10000;
    for (;;) {
      await p.waitForTimeout(100);
      await p.evaluate(() => pocketRacer.step(2));
      const steer = (await p.evaluate(() => pocketRacer.car())).steer;
      if (Math.abs(steer - Math.max(-1, Math.min(1, gamma / 30))) < 0.02 || Date.now() > end) return steer;
    }
  };
  assert.ok(Math.abs(await steerAt(15) - 0.5) < 0.02, "tilted 15 degrees right: half lock right");
  assert.ok(Math.abs(await steerAt(-45) + 1) < 0.02, "tilted 45 degrees left: full lock left");
  assert.ok(Math.abs(await steerAt(0)) < 0.02, "held level: straight");
  await cdp.send("DeviceOrientation.clearDeviceOrientationOverride");
  await p.close();
});
