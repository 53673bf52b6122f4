// Serves the built page on this machine only, compressed where the browser takes it, as a web
// server would serve it to a phone.
//   node serve.mjs SITE_DIR [PORT]      PORT 0 picks a free one; the address is printed.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const [siteArg, portArg = "8080"] = process.argv.slice(2);
if (!siteArg) {
  console.error("usage: node serve.mjs SITE_DIR [PORT]");
  process.exit(2);
}
const site = path.resolve(siteArg);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// Compressed bodies, made once per file version.
const compressed = new Map();
function gzipped(file, stat) {
  const key = `${file}:${stat.mtimeMs}:${stat.size}`;
  if (!compressed.has(key)) compressed.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
  return compressed.get(key);
}

const server = http.createServer((request, response) => {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch (e) {
    response.writeHead(400).end();
    return;
  }
  if (pathname.endsWith("/")) pathname += "index.html";
  const file = path.join(site, path.normalize(pathname));
  // Nothing outside the site folder is served.
  if (file !== site && !file.startsWith(site + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  let stat;
  try {
    stat = fs.statSync(file);
  } catch (e) {
    stat = null;
  }
  if (!stat || !stat.isFile()) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const headers = {
    "Content-Type": types[path.extname(file)] || "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: etag,
    "X-Content-Type-Options": "nosniff",
  };
  if (request.headers["if-none-match"] === etag) {
    response.writeHead(304, headers).end();
    return;
  }
  if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && path.extname(file) !== ".png") {
    const body = gzipped(file, stat);
    response.writeHead(200, { ...headers, "Content-Encoding": "gzip", "Content-Length": body.length });
    response.end(request.method === "HEAD" ? undefined : body);
    return;
  }
  response.writeHead(200, { ...headers, "Content-Length": stat.size });
  if (request.method === "HEAD") response.end();
  else fs.createReadStream(file).pipe(response);
});

server.listen(Number(portArg), "127.0.0.1", () => {
  console.log(`Amourette is served at http://127.0.0.1:${server.address().port}/`);
});
