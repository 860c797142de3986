// Serves the web build's folder on 127.0.0.1, compressed as a web host would serve it (gzip when the
// browser takes it), so what the page downloads here is what it would download from a real host.
// usage: node tools/web_serve.mjs FOLDER PORT
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const [root, port] = [resolve(process.argv[2] || "build/web"), Number(process.argv[3] || 8080)];
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};
const compressed = new Map();  // path -> [version, gzip bytes]

const server = createServer(async (req, res) => {
  let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
  if (path.endsWith("/")) path += "index.html";
  // Nothing outside the folder, whatever the request spells.
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let body, version;
  try {
    const st = await stat(file);
    version = `${st.mtimeMs}:${st.size}`;
    body = await readFile(file);
  } catch {
    res.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
    return;
  }
  const headers = { "content-type": types[extname(file)] || "application/octet-stream", "cache-control": "no-cache" };
  if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
    let kept = compressed.get(file);
    if (!kept || kept[0] !== version) compressed.set(file, kept = [version, gzipSync(body, { level: 9 })]);
    body = kept[1];
    headers["content-encoding"] = "gzip";
  }
  headers["content-length"] = body.length;
  res.writeHead(200, headers).end(req.method === "HEAD" ? undefined : body);
});
server.listen(port, "127.0.0.1", () => console.log(`pocket-racer: http://127.0.0.1:${server.address().port}/`));
