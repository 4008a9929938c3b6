// Serves the browser game's site (build-web/site/) until stopped. Loopback only unless a host is
// named:  node scripts/serve-web.mjs [--root DIR] [--host ADDRESS] [--port N] [--https]
//
// Only the files a player's browser asks for are served, by name: the page, its style and script,
// the manifest, the icons, the service worker and the game's content-hashed files. Anything else
// is 404, whatever the folder holds (a build tree, dot-files, links out of it), and no request path
// is ever joined to the folder unless it is one of those plain names. Files written beside a name
// with .br or .gz are its precompressed forms.
import { createServer as createHttpServer } from "node:http";
import { createServer as createHttpsServer } from "node:https";
import { createHash, X509Certificate } from "node:crypto";
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, mkdirSync, readFileSync, realpathSync, statSync } from "node:fs";
import { networkInterfaces } from "node:os";
import { dirname, extname, join, resolve, sep } from "node:path";

/// The longest script a page address may carry, as the native runner reads at most (bytes).
export const kScriptLimitBytes = 16 * 1024 * 1024;

/// Every name the site serves. Hashed names never change content; the rest are revalidated.
const kAllowed = /^(?:index\.html|manifest\.webmanifest|sw\.js|favicon\.png|icons\/[a-z0-9-]+\.png|(?:bus-game-web|page)\.[0-9a-f]{16}\.(?:js|wasm|data|css))$/;
const kHashed = /\.[0-9a-f]{16}\.[a-z]+$/;

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
const kCompressible = new Set([".html", ".css", ".js", ".wasm", ".data", ".webmanifest"]);

/// What the page needs and no more: its own scripts, styles and images, WebAssembly compiled from
/// its own file, its service worker and manifest; no frames, plug-ins, forms or other origins.
export const kContentSecurityPolicy = [
  "default-src 'none'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "connect-src 'self'",
  "worker-src 'self'",
  "manifest-src 'self'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join("; ");

const kSecurityHeaders = {
  "Content-Security-Policy": kContentSecurityPolicy,
  "X-Content-Type-Options": "nosniff",
  "Referrer-Policy": "no-referrer",
  "Cross-Origin-Opener-Policy": "same-origin",
};

/// A `--port` value: a whole number 1-65535 (0 only where a caller asks for any free port).
export function parsePort(text, { allowAny = false } = {}) {
  const port = /^[0-9]{1,5}$/.test(text ?? "") ? Number(text) : NaN;
  if (!(port >= (allowAny ? 0 : 1) && port <= 65535)) throw new Error(`--port takes a number from 1 to 65535, got ${text === undefined ? "nothing" : JSON.stringify(text)}`);
  return port;
}

/// The encodings a request accepts, by Accept-Encoding (those given q=0 refused).
function acceptedEncodings(header = "") {
  const accepted = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

/// The request's file name in the site, or null: the path is taken as sent, not decoded, so no
/// encoded "..", slash or NUL can reach the file system; only allow-listed names pass.
export function siteName(url) {
  const path = url.split(/[?#]/, 1)[0];
  if (!path.startsWith("/")) return null;
  const name = path === "/" ? "index.html" : path.slice(1);
  return kAllowed.test(name) ? name : null;
}

/// The file behind an allowed name: a regular file whose real path lies inside the site, else null
/// (a link pointing out of the folder is as absent as a missing file).
function siteFile(realRoot, name) {
  try {
    const file = realpathSync(join(realRoot, name));
    if (!file.startsWith(realRoot + sep)) return null;
    const stats = statSync(file);
    return stats.isFile() ? { file, stats } : null;
  } catch {
    return null;
  }
}

/// The form to send: the precompressed one the client takes (brotli first), else the file itself.
function chooseForm(realRoot, name, found, acceptEncoding) {
  if (!kCompressible.has(extname(name))) return { ...found, encoding: null };
  const accepted = acceptedEncodings(acceptEncoding);
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!accepted.has(encoding)) continue;
    const packed = siteFile(realRoot, name + suffix);
    if (packed) return { ...packed, encoding };
  }
  return { ...found, encoding: null };
}

/// A strong validator per file and form: its size, time and the form (a changed file never keeps
/// its tag; content-hashed files keep theirs across copies of the site).
function entityTag(name, { stats, encoding }) {
  const basis = kHashed.test(name) ? name : `${name}:${stats.size}:${stats.mtimeMs}`;
  return `"${createHash("sha256").update(basis).digest("hex").slice(0, 24)}${encoding ? "-" + encoding : ""}"`;
}

function notModified(request, tag, stats) {
  const match = request.headers["if-none-match"];
  if (match !== undefined) return match.split(",").some((candidate) => candidate.trim() === tag || candidate.trim() === "*");
  const since = Date.parse(request.headers["if-modified-since"] ?? "");
  return Number.isFinite(since) && Math.floor(stats.mtimeMs / 1000) * 1000 <= since;
}

function answer(root) {
  const realRoot = realpathSync(resolve(root));
  return (request, response) => {
    for (const [header, value] of Object.entries(kSecurityHeaders)) response.setHeader(header, value);
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD", "Content-Type": "text/plain" }).end("method not allowed\n");
      return;
    }
    const name = siteName(request.url ?? "");
    const found = name && siteFile(realRoot, name);
    if (!found) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const form = chooseForm(realRoot, name, found, request.headers["accept-encoding"]);
    const tag = entityTag(name, form);
    const headers = {
      "Content-Type": kTypes[extname(name)],
      "Cache-Control": kHashed.test(name) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: tag,
      "Last-Modified": new Date(form.stats.mtimeMs).toUTCString(),
    };
    if (kCompressible.has(extname(name))) headers.Vary = "Accept-Encoding";
    if (form.encoding) headers["Content-Encoding"] = form.encoding;
    // The worker may take the whole site as its scope; it sits at the top already.
    if (name === "sw.js") headers["Service-Worker-Allowed"] = "/";
    if (notModified(request, tag, form.stats)) {
      response.writeHead(304, headers).end();
      return;
    }
    const size = form.stats.size;
    headers["Content-Length"] = size;
    response.writeHead(200, headers);
    if (request.method === "HEAD" || size === 0) {
      response.end();
      return;
    }
    // Never more than the length said: a file rewritten while it is sent (a new build going into
    // the site) would otherwise put its tail on a kept-alive connection as the next answer.
    createReadStream(form.file, { start: 0, end: size - 1 }).on("error", () => response.destroy()).pipe(response);
  };
}

/// The certificate for --https, made by openssl on first use and kept in `dir`: the names it
/// covers are localhost and this machine's addresses at that time.
export function ensureCertificate(dir) {
  const key = join(dir, "key.pem");
  const cert = join(dir, "cert.pem");
  if (!existsSync(key) || !existsSync(cert)) {
    mkdirSync(dir, { recursive: true, mode: 0o700 });
    const addresses = Object.values(networkInterfaces()).flat().filter(Boolean).map((a) => a.address);
    const names = ["DNS:localhost", ...new Set(["127.0.0.1", ...addresses])].map((a) => (a.startsWith("DNS:") ? a : `IP:${a}`));
    execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
      "-days", "825", "-subj", "/CN=bus-game on this machine", "-addext", `subjectAltName=${names.join(",")}`,
      "-keyout", key, "-out", cert], { stdio: ["ignore", "ignore", "pipe"], umask: 0o077 });
  }
  const pem = readFileSync(cert);
  return { key: readFileSync(key), cert: pem, fingerprint: new X509Certificate(pem).fingerprint256 };
}

/// Starts serving `root`; resolves to the listening server. `tls` ({key, cert}) serves HTTPS.
export function serve({ root, host = "127.0.0.1", port = 8080, tls = null }) {
  const options = {
    // An address may carry a whole script (?script=...), URL-encoded up to three bytes a byte.
    maxHeaderSize: 3 * kScriptLimitBytes + 64 * 1024,
    requestTimeout: 60000,
    headersTimeout: 30000,
    keepAliveTimeout: 5000,
  };
  const handler = answer(root);
  const server = tls ? createHttpsServer({ ...options, ...tls }, handler) : createHttpServer(options, handler);
  server.maxRequestsPerSocket = 1000;
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, host, () => done(server));
  });
}

function commandLine(args) {
  const known = new Set(["--root", "--host", "--port", "--https"]);
  const values = { https: false };
  for (let i = 0; i < args.length; ++i) {
    const name = args[i];
    if (!known.has(name)) throw new Error(`unknown option ${JSON.stringify(name)} (known: ${[...known].join(" ")})`);
    if (name === "--https") {
      values.https = true;
      continue;
    }
    const value = args[++i];
    if (value === undefined || value.startsWith("--")) throw new Error(`${name} needs a value`);
    values[name.slice(2)] = value;
  }
  return values;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  let options;
  try {
    options = commandLine(process.argv.slice(2));
    options.port = parsePort(options.port ?? "8080");
  } catch (error) {
    console.error(`bus-game: ${error.message}`);
    process.exit(105);
  }
  const root = resolve(options.root ?? new URL("../build-web/site", import.meta.url).pathname);
  const host = options.host ?? "127.0.0.1";
  let tls = null;
  if (options.https) {
    tls = ensureCertificate(join(dirname(root), "tls"));
    console.log(`bus-game: certificate ${join(dirname(root), "tls", "cert.pem")}, SHA-256 fingerprint ${tls.fingerprint}`);
  }
  const server = await serve({ root, host, port: options.port, tls });
  const scheme = tls ? "https" : "http";
  const everywhere = host === "0.0.0.0" || host === "::";
  const shown = everywhere
    ? [...new Set(Object.values(networkInterfaces()).flat().filter((a) => a && a.family === "IPv4").map((a) => a.address))]
    : [host];
  for (const address of shown) console.log(`bus-game: serving ${root} at ${scheme}://${address}:${server.address().port}/`);
  console.log("bus-game: Ctrl+C stops");
}
