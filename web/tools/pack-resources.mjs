// Packs the cooked resource folder for the page, in two parts: "first" holds the interface
// and the first chapter, so the first screen waits for it alone; "later" holds what only the
// later chapters need (their story files and backgrounds) and the fallback font for letters
// the main font lacks, and downloads while the first chapter is read. Each part is one .data
// file named by its content; resources.json lists the files in each part. The first part also
// carries WebParts.txt, the scenes that must wait for the later part ("later scene_6").
//   node pack-resources.mjs RESOURCES_DIR OUT_DIR
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";

const [resourcesDir, outDir] = process.argv.slice(2);
if (!resourcesDir || !outDir) {
  console.error("usage: node pack-resources.mjs RESOURCES_DIR OUT_DIR");
  process.exit(2);
}

function listFiles(root, folder = "") {
  const found = [];
  for (const entry of fs.readdirSync(path.join(root, folder), { withFileTypes: true })) {
    const relative = folder ? `${folder}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...listFiles(root, relative));
    else if (entry.isFile()) found.push(relative);
  }
  return found.sort();
}

function read(relative) {
  return fs.readFileSync(path.join(resourcesDir, relative), "utf8");
}

// The chapters of the story book, in book order, with their scenes.
function chaptersOf(bookXml) {
  const chapters = [];
  const chapterPattern = /<chapter\b[^>]*\bname="([^"]*)"[^>]*>([\s\S]*?)<\/chapter>/g;
  for (const [, name, body] of bookXml.matchAll(chapterPattern)) {
    const scenes = [...body.matchAll(/<scene\b[^>]*\bname="([^"]*)"/g)].map((m) => m[1]);
    chapters.push({ name, scenes });
  }
  return chapters;
}

const files = listFiles(resourcesDir).filter((f) => f !== "WebParts.txt");
const bookFile = "XML/StoryBook.xml";
const chapters = files.includes(bookFile) ? chaptersOf(read(bookFile)) : [];
const laterChapters = chapters.slice(1);
const laterScenes = new Set(laterChapters.flatMap((c) => c.scenes));
const laterChapterFolders = laterChapters.map((c) => `XML/${c.name}/`);

// A background belongs to the later part when only later scenes' files name it.
const namedBy = new Map();
for (const file of files) {
  if (!/^(Scenes|Prefabs)\//.test(file)) continue;
  const scene = file.startsWith("Scenes/") ? path.basename(file).replace(/\.[^.]*$/, "") : null;
  for (const [, picture] of read(file).matchAll(/(Backgrounds\/[^"'\s<>]+)/g)) {
    if (!namedBy.has(picture)) namedBy.set(picture, new Set());
    namedBy.get(picture).add(scene && laterScenes.has(scene) ? "later" : "first");
  }
}
const laterFonts = new Set(["Fonts/NanumGothic.ttf"]);

function partOf(file) {
  if (laterChapterFolders.some((folder) => file.startsWith(folder))) return "later";
  if (laterFonts.has(file)) return "later";
  if (file.startsWith("Backgrounds/")) {
    const users = namedBy.get(file.replace(/\.[^.]*$/, ""));
    if (users && !users.has("first")) return "later";
  }
  return "first";
}

const parts = { first: [], later: [] };
for (const file of files) parts[partOf(file)].push(file);

const waitList =
  "# Scenes that wait for a resource part, one a line: PART SCENE\n" +
  [...laterScenes].map((scene) => `later ${scene}\n`).join("");

fs.mkdirSync(outDir, { recursive: true });
const manifest = { parts: [] };
for (const [name, list] of Object.entries(parts)) {
  const buffers = [];
  const entries = [];
  let offset = 0;
  const add = (relative, bytes) => {
    entries.push([relative, offset, bytes.length]);
    buffers.push(bytes);
    offset += bytes.length;
  };
  for (const file of list) add(file, fs.readFileSync(path.join(resourcesDir, file)));
  if (name === "first") add("WebParts.txt", Buffer.from(waitList));
  const data = Buffer.concat(buffers);
  const sha256 = createHash("sha256").update(data).digest("hex");
  const dataFile = `${name}-${sha256.slice(0, 12)}.data`;
  const target = path.join(outDir, dataFile);
  if (!fs.existsSync(target) || fs.statSync(target).size !== data.length) {
    fs.writeFileSync(`${target}.new`, data);
    fs.renameSync(`${target}.new`, target);
  }
  manifest.parts.push({ name, file: dataFile, bytes: data.length, sha256, files: entries });
}

// Parts of earlier builds go.
const current = new Set(manifest.parts.map((p) => p.file));
for (const old of fs.readdirSync(outDir)) {
  if (old.endsWith(".data") && !current.has(old)) fs.rmSync(path.join(outDir, old));
}
const manifestText = JSON.stringify(manifest);
const manifestFile = path.join(outDir, "resources.json");
if (!fs.existsSync(manifestFile) || fs.readFileSync(manifestFile, "utf8") !== manifestText) {
  fs.writeFileSync(manifestFile, manifestText);
}
for (const part of manifest.parts) {
  console.log(`${part.name}: ${part.files.length} files, ${(part.bytes / 1e6).toFixed(1)} MB`);
}
