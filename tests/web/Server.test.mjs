// The bundled web server and the site build, on small fixture folders (no browser): what is
// served and what never is, the precompressed forms, caching and revalidation, the command line
// and the certificate of --https.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { X509Certificate } from "node:crypto";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, utimesSync, writeFileSync } from "node:fs";
import { request as httpRequest } from "node:http";
import { request as httpsRequest } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { ensureCertificate, parsePort, serve } from "../../scripts/serve-web.mjs";
import { buildSite, gameDataFiles, shownCharacters } from "../../scripts/web-site.mjs";

const kServer = new URL("../../scripts/serve-web.mjs", import.meta.url).pathname;
const kWasm = "bus-game-web.0123456789abcdef.wasm";
const kStyle = "page.fedcba9876543210.css";
const wasmBytes = Buffer.from("\0asm".repeat(2000));

/// One raw request: the path is sent exactly as given (no URL normalising), the body gathered.
function get(port, path, { method = "GET", headers = {}, tls = null } = {}) {
  return new Promise((done, failed) => {
    const request = (tls ? httpsRequest : httpRequest)({ host: "127.0.0.1", port, path, method, headers, ...(tls ?? {}) }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on("error", failed);
    request.end();
  });
}

let dir, root, server, port;

before(async () => {
  // outside/secret.txt beside the site; the site holds its files and a build tree's leftovers.
  dir = mkdtempSync(join(tmpdir(), "bus-game-server-"));
  root = join(dir, "site");
  mkdirSync(join(root, "icons"), { recursive: true });
  writeFileSync(join(dir, "secret.txt"), "not for the network\n");
  writeFileSync(join(root, "index.html"), "<!doctype html><title>t</title>\n");
  writeFileSync(join(root, kWasm), wasmBytes);
  writeFileSync(join(root, `${kWasm}.br`), brotliCompressSync(wasmBytes));
  writeFileSync(join(root, `${kWasm}.gz`), gzipSync(wasmBytes));
  writeFileSync(join(root, "icons", "icon-192.png"), "png");
  writeFileSync(join(root, "CMakeCache.txt"), "CMAKE_HOME_DIRECTORY=/home/someone\n");
  writeFileSync(join(root, ".env"), "hidden\n");
  // Allowed names that lead out of the folder.
  symlinkSync(join(dir, "secret.txt"), join(root, kStyle));
  symlinkSync("/etc/passwd", join(root, "icons", "passwd.png"));
  server = await serve({ root, port: 0 });
  port = server.address().port;
});

after(() => {
  server?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

describe("web server", () => {
  test("serves the site's files by name and nothing else", async () => {
    const cases = [
      ["/", 200],
      ["/index.html", 200],
      ["/index.html?script=boot%20MainMenu", 200],
      [`/${kWasm}`, 200],
      ["/icons/icon-192.png", 200],
      ["/CMakeCache.txt", 404],
      ["/.env", 404],
      ["/../secret.txt", 404],
      ["/icons/../../secret.txt", 404],
      ["/%2e%2e%2fsecret.txt", 404],
      ["/%2E%2E/secret.txt", 404],
      ["/icons/..%2f..%2fsecret.txt", 404],
      ["/%69ndex.html", 404],
      ["/index.html%00", 404],
      [`/${kWasm}.gz`, 404],
      [`/${kStyle}`, 404],
      ["/icons/passwd.png", 404],
      ["//index.html", 404],
    ];
    for (const [path, status] of cases) {
      const got = await get(port, path);
      assert.equal(got.status, status, path);
      assert.ok(!got.body.includes("not for the network") && !got.body.includes("root:"), `${path} leaks a file outside the site`);
    }
  });

  test("answers only GET and HEAD, every answer with the security headers", async () => {
    const cases = [
      ["GET", "/", 200],
      ["HEAD", "/", 200],
      ["POST", "/", 405],
      ["PUT", "/index.html", 405],
      ["DELETE", "/index.html", 405],
      ["OPTIONS", "/", 405],
      ["GET", "/CMakeCache.txt", 404],
    ];
    for (const [method, path, status] of cases) {
      const got = await get(port, path, { method });
      assert.equal(got.status, status, `${method} ${path}`);
      if (status === 405) assert.equal(got.headers.allow, "GET, HEAD");
      if (method === "HEAD") assert.equal(got.body.length, 0);
      assert.match(got.headers["content-security-policy"], /default-src 'none'/);
      assert.match(got.headers["content-security-policy"], /script-src 'self' 'wasm-unsafe-eval'/);
      assert.doesNotMatch(got.headers["content-security-policy"], /unsafe-inline|\*/);
      assert.equal(got.headers["x-content-type-options"], "nosniff");
      assert.equal(got.headers["referrer-policy"], "no-referrer");
    }
  });

  test("sends the precompressed form the client accepts, with Vary", async () => {
    const cases = [
      ["br, gzip", "br"],
      ["gzip, deflate, br", "br"],
      ["gzip", "gzip"],
      ["br;q=0, gzip", "gzip"],
      ["identity", undefined],
      ["", undefined],
    ];
    const unpack = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes };
    for (const [accept, encoding] of cases) {
      const got = await get(port, `/${kWasm}`, { headers: { "Accept-Encoding": accept } });
      assert.equal(got.headers["content-encoding"], encoding, accept);
      assert.equal(got.headers.vary, "Accept-Encoding");
      assert.equal(got.headers["content-type"], "application/wasm");
      assert.equal(Number(got.headers["content-length"]), got.body.length);
      assert.deepEqual(unpack[encoding](got.body), wasmBytes, accept);
    }
  });

  test("hashed files are cached for good; the page is revalidated and answers 304 while unchanged", async () => {
    const hashed = await get(port, `/${kWasm}`);
    assert.match(hashed.headers["cache-control"], /immutable/);
    const page = await get(port, "/");
    assert.equal(page.headers["cache-control"], "no-cache");
    assert.ok(page.headers.etag && page.headers["last-modified"]);
    const cases = [
      [{ "If-None-Match": page.headers.etag }, 304],
      [{ "If-None-Match": `"other", ${page.headers.etag}` }, 304],
      [{ "If-None-Match": '"other"' }, 200],
      [{ "If-Modified-Since": page.headers["last-modified"] }, 304],
      [{ "If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT" }, 200],
      // An entity tag wins over a date.
      [{ "If-None-Match": '"other"', "If-Modified-Since": page.headers["last-modified"] }, 200],
    ];
    for (const [headers, status] of cases) {
      const got = await get(port, "/", { headers });
      assert.equal(got.status, status, JSON.stringify(headers));
      if (status === 304) assert.equal(got.body.length, 0);
    }
    // A new page (another build) is never answered 304 against the old tag.
    writeFileSync(join(root, "index.html"), "<!doctype html><title>the next build</title>\n");
    utimesSync(join(root, "index.html"), new Date(), new Date(Date.now() + 5000));
    const changed = await get(port, "/", { headers: { "If-None-Match": page.headers.etag } });
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, page.headers.etag);
  });

  test("takes a page address carrying a long script", async () => {
    const script = `# ${"x".repeat(200000)}\nboot MainMenu\n`;
    const got = await get(port, `/?script=${encodeURIComponent(script)}`);
    assert.equal(got.status, 200);
  });
});

describe("web server command line", () => {
  test("a port is a number from 1 to 65535", () => {
    for (const [text, port] of [["1", 1], ["8080", 8080], ["65535", 65535]]) assert.equal(parsePort(text), port);
    for (const text of ["0", "65536", "abc", "", "-1", "80.5", "8080x", " 80", undefined]) assert.throws(() => parsePort(text), /1 to 65535/, String(text));
    assert.equal(parsePort("0", { allowAny: true }), 0);
  });

  test("a bad command line is refused with exit code 105 and says why", () => {
    const cases = [
      [["--port", "abc"], /--port takes a number from 1 to 65535, got "abc"/],
      [["--port"], /--port needs a value/],
      [["--port", "70000"], /1 to 65535/],
      [["--root"], /--root needs a value/],
      [["--hots", "0.0.0.0"], /unknown option "--hots"/],
    ];
    for (const [args, message] of cases) {
      const run = spawnSync(process.execPath, [kServer, ...args], { encoding: "utf8", timeout: 30000 });
      assert.equal(run.status, 105, args.join(" "));
      assert.match(run.stderr, message);
      assert.doesNotMatch(run.stderr, /\n\s+at /, "no stack trace");
    }
  });

  test("--https makes its certificate once, keeps it, and serves with it", async () => {
    const tlsDir = join(dir, "tls");
    const first = ensureCertificate(tlsDir);
    const again = ensureCertificate(tlsDir);
    assert.equal(again.fingerprint, first.fingerprint);
    assert.equal(first.fingerprint, new X509Certificate(readFileSync(join(tlsDir, "cert.pem"))).fingerprint256);
    assert.match(new X509Certificate(first.cert).subjectAltName, /IP Address:127\.0\.0\.1/);
    const secure = await serve({ root, port: 0, tls: first });
    try {
      const got = await get(secure.address().port, "/", { tls: { ca: first.cert, servername: "localhost" } });
      assert.equal(got.status, 200);
    } finally {
      secure.close();
    }
  });
});

describe("site build", () => {
  test("the data package takes the game's data files, not the folder's tools or notes", () => {
    const files = gameDataFiles().map((file) => file.slice(file.indexOf("/data/") + 1));
    assert.ok(files.includes("data/texts.json") && files.includes("data/levels/city-0.json"), files.join(" "));
    assert.ok(files.every((file) => file.endsWith(".json") && !file.startsWith("data/tools/")), files.join(" "));
  });

  test("the font keeps printable ASCII and every character of the texts within the baked range", () => {
    const text = join(dir, "texts.json");
    writeFileSync(text, '{"a": "Caf\u00e9 \u00bd \u20ac \u{1F68C}"}');
    const codes = shownCharacters([text]);
    for (const code of [0x20, 0x41, 0x7e, 0xe9, 0xbd]) assert.ok(codes.includes(code), code.toString(16));
    for (const code of [0x1f, 0x7f, 0x20ac, 0x1f68c]) assert.ok(!codes.includes(code), code.toString(16));
  });

  test("each build is stamped by its content: the same files give the same version, any change a new one", () => {
    const build = join(dir, "build");
    mkdirSync(build, { recursive: true });
    for (const extension of ["js", "wasm", "data"]) writeFileSync(join(build, `bus-game-web.${extension}`), `${extension} `.repeat(500));
    const first = buildSite({ build, out: join(build, "a") });
    const same = buildSite({ build, out: join(build, "b") });
    assert.equal(same.version, first.version);
    writeFileSync(join(build, "bus-game-web.data"), "other data");
    const next = buildSite({ build, out: join(build, "c") });
    assert.notEqual(next.version, first.version);

    const site = join(build, "c");
    const page = readFileSync(join(site, "index.html"), "utf8");
    const named = [...page.matchAll(/(?:href|src)="([^"]+)"/g)].map((match) => match[1]);
    for (const name of named) assert.ok(name in next.files, `the page names ${name}, which the build wrote`);
    const worker = readFileSync(join(site, "sw.js"), "utf8");
    assert.ok(worker.includes(JSON.stringify(next.version)) && worker.includes(JSON.stringify(next.files)));
    const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    for (const icon of manifest.icons) {
      const png = readFileSync(join(site, icon.src));
      assert.equal(png.toString("latin1", 1, 4), "PNG");
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    assert.ok(Object.keys(next.files).some((name) => /^bus-game-web\.[0-9a-f]{16}\.data$/.test(name)));
  });
});
