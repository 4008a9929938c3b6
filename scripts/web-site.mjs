// Build steps of the browser game, run by cmake/Web.cmake:
//   node scripts/web-site.mjs content OUT   the files the game reads, for its data package: the
//                                           data folder's JSON (not its tools or notes) and the
//                                           font cut down to the characters the game can show
//   node scripts/web-site.mjs site BUILD    the site in BUILD/site/ from the linked game in BUILD
//
// The site: the page and its style and script, the game's .js, .wasm and .data under names that
// carry their content's hash (cached for good), the manifest and icons, and the service worker
// stamped with a version made from every file's hash, so a new build is a new version and the
// worker never mixes files of two builds. Every text or binary file big enough to gain is also
// written precompressed (.br and .gz) for the server.
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { drawIcons } from "./web-icons.mjs";

const kRepo = resolve(dirname(new URL(import.meta.url).pathname), "..");
export const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// The font atlas bakes these code points only (render/FontAtlas.cpp), so no other glyph is kept.
const kFirstBaked = 32, kLastBaked = 255;
const kName = "Bus Game";
const kThemeColour = "#14203a";
const kBackgroundColour = "#8cbff2";

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 16);

function filesUnder(dir, keep) {
  const found = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(path, keep));
    else if (entry.isFile() && keep(path)) found.push(path);
  }
  return found.sort();
}

/// The data files the game loads: JSON under data/, outside its tools.
export function gameDataFiles(dataDir = join(kRepo, "data")) {
  return filesUnder(dataDir, (path) => path.endsWith(".json") && !relative(dataDir, path).startsWith("tools"));
}

/// Every character the game can put on screen: printable ASCII (numbers, clocks and names are
/// formatted at run time) and whatever the shipped texts and the game's own code spell, within
/// the baked range.
export function shownCharacters(textFiles) {
  const codes = new Set();
  for (let code = 32; code < 127; ++code) codes.add(code);
  for (const file of textFiles)
    for (const character of readFileSync(file, "utf8")) {
      const code = character.codePointAt(0);
      if (code >= kFirstBaked && code <= kLastBaked) codes.add(code);
    }
  return [...codes].sort((a, b) => a - b);
}

function stageContent(out) {
  rmSync(out, { recursive: true, force: true });
  const dataDir = join(kRepo, "data");
  const data = gameDataFiles(dataDir);
  for (const file of data) {
    const target = join(out, "data", relative(dataDir, file));
    mkdirSync(dirname(target), { recursive: true });
    copyFileSync(file, target);
  }
  const code = filesUnder(join(kRepo, "src"), (path) => /\.(cpp|h)$/.test(path));
  const unicodes = shownCharacters([...data, ...code]).map((code) => code.toString(16)).join(",");
  mkdirSync(join(out, "font"), { recursive: true });
  // Outlines, metrics and the character map are all stb_truetype reads; hinting and layout
  // tables go.
  execFileSync("pyftsubset", [kFont, `--unicodes=${unicodes}`, "--no-hinting", "--layout-features=", "--drop-tables+=GSUB,GPOS,GDEF,kern,FFTM",
    "--name-IDs=0,1,2,3,4,5,6,13,14", `--output-file=${join(out, "font", "DejaVuSans.ttf")}`], { stdio: "inherit" });
}

export function manifest() {
  const icon = (src, size, purpose) => ({ src, sizes: `${size}x${size}`, type: "image/png", purpose });
  return {
    name: kName,
    short_name: "Bus Game",
    description: "Drive the bus from stop to stop, in the city and off-road, before the clock or the fuel runs out.",
    id: "./",
    start_url: "./",
    scope: "./",
    display: "fullscreen",
    orientation: "landscape",
    theme_color: kThemeColour,
    background_color: kBackgroundColour,
    icons: [
      icon("icons/icon-192.png", 192, "any"),
      icon("icons/icon-512.png", 512, "any"),
      icon("icons/maskable-192.png", 192, "maskable"),
      icon("icons/maskable-512.png", 512, "maskable"),
    ],
  };
}

const fill = (template, values) =>
  template.replace(/\{\{(\w+)\}\}/g, (whole, key) => {
    if (!(key in values)) throw new Error(`the template names ${whole}, which the build does not give`);
    return values[key];
  });

/// Writes the site from `build` (bus-game-web.js, .wasm, .data) and the page's sources in
/// `sources` into `out`, replacing what was there. Returns { version, files } (site path: hash).
export function buildSite({ build, sources = join(kRepo, "src", "web"), out = join(build, "site") }) {
  const files = new Map();
  const put = (name, bytes) => files.set(name, Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes));
  const hashed = (stem, extension, bytes) => {
    const name = `${stem}.${hashOf(bytes)}.${extension}`;
    put(name, bytes);
    return name;
  };
  const game = {};
  for (const extension of ["wasm", "data", "js"])
    game[extension] = hashed("bus-game-web", extension, readFileSync(join(build, `bus-game-web.${extension}`)));
  const sizes = { wasm: files.get(game.wasm).length, data: files.get(game.data).length };
  const script = fill(readFileSync(join(sources, "page.js"), "utf8"), {
    files: JSON.stringify({ js: game.js, "bus-game-web.wasm": game.wasm, "bus-game-web.data": game.data, sizes }),
  });
  const page = {
    style: hashed("page", "css", readFileSync(join(sources, "page.css"))),
    script: hashed("page", "js", script),
    description: manifest().description,
    theme: kThemeColour,
    name: kName,
  };
  put("index.html", fill(readFileSync(join(sources, "index.html"), "utf8"), page));
  put("manifest.webmanifest", JSON.stringify(manifest(), null, 2) + "\n");
  for (const [name, bytes] of Object.entries(drawIcons())) put(name, bytes);

  const listed = Object.fromEntries([...files].map(([name, bytes]) => [name, hashOf(bytes)]));
  const version = hashOf(JSON.stringify(listed));
  put("sw.js", fill(readFileSync(join(sources, "sw.js"), "utf8"), { version: JSON.stringify(version), files: JSON.stringify(listed) }));

  rmSync(out, { recursive: true, force: true });
  for (const [name, bytes] of files) {
    const target = join(out, name);
    mkdirSync(dirname(target), { recursive: true });
    writeFileSync(target, bytes);
    if (/\.(html|css|js|wasm|data|webmanifest)$/.test(name) && bytes.length > 1024) {
      writeFileSync(`${target}.gz`, gzipSync(bytes, { level: 9 }));
      writeFileSync(`${target}.br`, brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }));
    }
  }
  return { version, files: listed };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [step, dir] = process.argv.slice(2);
  if (step === "content" && dir) stageContent(resolve(dir));
  else if (step === "site" && dir) {
    const { version } = buildSite({ build: resolve(dir) });
    const total = statSync(resolve(dir, "site")).isDirectory() ? filesUnder(resolve(dir, "site"), () => true).length : 0;
    console.log(`bus-game: site version ${version}, ${total} files in ${join(dir, "site")}`);
  } else {
    console.error("usage: node scripts/web-site.mjs content OUT | site BUILD");
    process.exit(2);
  }
}
