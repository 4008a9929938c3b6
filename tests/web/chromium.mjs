// Debian's Chromium for the browser tests and figures: found on PATH, never downloaded.
import { execFileSync } from "node:child_process";

export function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$1"', "sh", name], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (scripts/deps.sh installs Debian's chromium)");
}

/// How each software renderer is asked for: SwiftShader (Chromium's own, what the tests use) or
/// Mesa's llvmpipe through ANGLE's OpenGL ES back end on a surfaceless display, the rasteriser the
/// desktop program draws with here.
const kRenderers = {
  swiftshader: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  llvmpipe: ["--ignore-gpu-blocklist", "--ozone-platform=headless", "--use-gl=angle", "--use-angle=gl-egl"],
};

/// Headless with software WebGL 2, quiet, in a fresh profile; the sandbox is left on except as root,
/// where Chromium refuses to start with it.
export function chromiumArguments(renderer = "swiftshader") {
  const args = [
    "--headless=new",
    ...kRenderers[renderer],
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=1280,720",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}
