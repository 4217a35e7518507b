// A first look at the browser build in Debian's headless chromium, over the
// DevTools protocol: loads the page, waits, taps where asked (CSS pixels of
// the page, each as the mouse moving there, pressing and letting go), then
// saves a screenshot and prints what the page logged and its wasm heap.
//   node --experimental-websocket scripts/web-shot.mjs URL OUT.png SECONDS [X,Y | waitS | shot:FILE.png]...
// e.g. to level 1 in a 450x800 window:
//   ... http://127.0.0.1:8080/ /tmp/level.png 5 250,365 wait3 297,455 wait4 126,112 wait3 250,472 wait4
// Node 20 needs --experimental-websocket for its WebSocket; node 22 has it anyway.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, out, seconds, ...steps] = process.argv.slice(2);
if (!url || !out || !seconds) {
  console.error('usage: web-shot.mjs URL OUT.png SECONDS [X,Y | waitS | shot:FILE.png]...');
  process.exit(2);
}
const port = Number(process.env.CDP_PORT || 9333);
const size = process.env.WINDOW_SIZE || '450,800';
const profile = mkdtempSync(join(tmpdir(), 'quillmere-chromium-'));
const browser = spawn('chromium', ['--headless', '--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required', `--remote-debugging-port=${port}`, `--user-data-dir=${profile}`,
  `--window-size=${size}`, 'about:blank'], { stdio: 'ignore' });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const exited = new Promise((resolve) => browser.on('exit', resolve));
const done = async (status) => {
  browser.kill();
  await exited;  // chromium writes to its profile until it ends
  rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  process.exit(status);
};

let page;
for (let i = 0; i < 100 && !page; i++) {
  try {
    page = (await (await fetch(`http://127.0.0.1:${port}/json`)).json()).find((t) => t.type === 'page');
  } catch {
    await sleep(100);
  }
}
if (!page) {
  console.error('web-shot: chromium did not answer on its DevTools port');
  await done(1);
}
const ws = new WebSocket(page.webSocketDebuggerUrl);
await new Promise((resolve) => ws.addEventListener('open', resolve));
let lastId = 0;
const waiting = new Map();
ws.addEventListener('message', (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id && waiting.has(msg.id)) {
    waiting.get(msg.id)(msg);
    waiting.delete(msg.id);
  } else if (msg.method === 'Runtime.consoleAPICalled') {
    console.log('page:', msg.params.args.map((a) => a.value ?? a.description).join(' '));
  } else if (msg.method === 'Runtime.exceptionThrown') {
    console.log('page exception:', msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text);
  }
});
const send = (method, params = {}) => new Promise((resolve) => {
  const id = ++lastId;
  waiting.set(id, resolve);
  ws.send(JSON.stringify({ id, method, params }));
});

await send('Runtime.enable');
await send('Page.enable');
await send('Page.navigate', { url });
await sleep(Number(seconds) * 1000);
const screenshot = async (file) => {
  const shot = await send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(file, Buffer.from(shot.result.data, 'base64'));
};
for (const step of steps) {
  if (step.startsWith('shot:')) {
    await screenshot(step.slice(5));
    continue;
  }
  if (step.startsWith('wait')) {
    await sleep(Number(step.slice(4)) * 1000);
    continue;
  }
  const [x, y] = step.split(',').map(Number);
  // A press with no move before it is not taken for a tap in a paged list.
  await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await sleep(50);
  for (const type of ['mousePressed', 'mouseReleased']) {
    await send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
    await sleep(150);
  }
}
await screenshot(out);
const heap = await send('Runtime.evaluate', { expression: 'typeof HEAP8 === "undefined" ? -1 : HEAP8.length', returnByValue: true });
console.log(`web-shot: saved ${out}; wasm heap ${heap.result.result.value} bytes`);
await done(0);
