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

/// Headless with software WebGL 2, quiet, in a fresh profile; the sandbox is left on except as root,
/// where Chromium refuses to start with it.
export function chromiumArguments() {
  const args = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=1280,720",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}
