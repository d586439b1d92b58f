// A small WebDriver client for Debian's chromium through its chromium-driver, over Node's fetch.
// The driver, the browser and their profile folder end with close().
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// The port the driver listens on, as it tells once it listens; it chose a free one itself. A port
// picked here and handed to it could be taken meanwhile by another run's driver, whose browser
// this run would then drive.
function listeningPort(driver) {
  return new Promise((done, fail) => {
    let told = '';
    const onData = (chunk) => {
      told += chunk;
      const port = /started successfully on port (\d+)/.exec(told);
      if (port) end(null, Number(port[1]));
    };
    const onExit = (code) => end(new Error(`chromedriver ended (${code}) before it listened: ${told}`));
    const timer = setTimeout(() => end(new Error('chromedriver did not start within 60 s')), 60000);
    function end(error, port) {
      clearTimeout(timer);
      driver.stdout.off('data', onData);
      driver.off('exit', onExit);
      driver.off('error', end);
      driver.stdout.resume();  // the rest of what it writes is not read
      if (error) fail(error); else done(port);
    }
    driver.stdout.on('data', onData);
    driver.once('exit', onExit);
    driver.once('error', end);
  });
}

function browserProcesses(marker) {
  const pids = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readFileSync(`/proc/${entry}/cmdline`, 'latin1').includes(marker)) pids.push(Number(entry));
    } catch {
      // ended meanwhile
    }
  }
  return pids;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export class Browser {
  static async start({ width = 1280, height = 800 } = {}) {
    const browser = new Browser();
    browser.profile = mkdtempSync(join(tmpdir(), 'kalvorik-chromium-'));
    browser.downloads = join(browser.profile, 'downloads');
    // The browser's crash reports and settings go into the profile folder too, not the home folder.
    const env = { ...process.env, HOME: browser.profile, XDG_CONFIG_HOME: join(browser.profile, 'config'),
      XDG_CACHE_HOME: join(browser.profile, 'cache') };
    browser.driver = spawn('chromedriver', ['--port=0'], { stdio: ['ignore', 'pipe', 'ignore'], detached: true, env });
    browser.base = `http://127.0.0.1:${await listeningPort(browser.driver)}`;
    for (let tries = 0; ; ++tries) {
      const status = await (await fetch(`${browser.base}/status`)).json();
      if (status.value.ready) break;
      if (tries > 1000) throw new Error('chromedriver listens but is never ready');
      await sleep(50);
    }
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${join(browser.profile, 'data')}`,
      `--window-size=${width},${height}`];
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const session = await browser.request('POST', '/session', {
      capabilities: { alwaysMatch: { browserName: 'chrome', 'goog:chromeOptions': {
        binary: '/usr/bin/chromium', args,
        prefs: { 'download.default_directory': browser.downloads, 'download.prompt_for_download': false },
      } } },
    });
    browser.session = session.sessionId;
    return browser;
  }

  async request(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${answer.value?.message ?? response.status}`);
    return answer.value;
  }

  command(method, path, body) { return this.request(method, `/session/${this.session}${path}`, body); }

  async open(url) { await this.command('POST', '/url', { url }); }
  /// The size of the page's viewport (the window's frame around it added).
  async setSize(width, height) {
    await this.command('POST', '/window/rect', { width, height });
    const [innerWidth, innerHeight] = await this.run('return [window.innerWidth, window.innerHeight];');
    await this.command('POST', '/window/rect', { width: 2 * width - innerWidth, height: 2 * height - innerHeight });
  }
  async run(script, ...args) { return this.command('POST', '/execute/sync', { script, args }); }
  async find(css) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: css });
    return found[ELEMENT];
  }
  async click(css) { await this.command('POST', `/element/${await this.find(css)}/click`, {}); }
  async type(css, text) { await this.command('POST', `/element/${await this.find(css)}/value`, { text }); }
  async clear(css) { await this.command('POST', `/element/${await this.find(css)}/clear`, {}); }
  async text(css) { return this.run('return document.querySelector(arguments[0]).textContent;', css); }
  async screenshot() { return Buffer.from(await this.command('GET', '/screenshot'), 'base64'); }
  /// Keys to the element that has the focus (WebDriver's key codes for the special keys).
  async keys(text) {
    await this.command('POST', '/actions', { actions: [{ type: 'key', id: 'k', actions:
      [...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }]) }] });
  }

  async waitFor(script, what, timeoutMs = 10000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.run(script);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await sleep(20);
    }
  }

  async close() {
    try {
      if (this.session) await this.command('DELETE', '');
    } catch {
      // the driver is ended below in any case
    }
    if (this.driver && this.driver.exitCode === null) {
      try { process.kill(-this.driver.pid, 'SIGTERM'); } catch { /* already gone */ }
      await new Promise((done) => { if (this.driver.exitCode !== null) done(); else this.driver.once('exit', done); });
    }
    // The browser's processes carry the profile folder on their command line.
    for (let tries = 0; ; ++tries) {
      const left = browserProcesses(this.profile);
      if (left.length === 0) break;
      if (tries === 100) for (const pid of left) { try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ } }
      if (tries > 200) throw new Error(`browser processes left: ${left.join(' ')}`);
      await sleep(25);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}
