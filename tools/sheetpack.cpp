// Packs single pictures into one picture sheet: "<out>.png" plus its index "<out>.sheet",
// one line per sub-picture in packed order: "name x y width height" (pixels, from the top-left).
//
//   sheetpack [--padding N] [--max-size N] <out> [name=]picture.png...
//
// A sub-picture is named after its file (without ".png") unless "name=" is given.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

namespace {

// stb sorts the pictures by height with qsort, which may order pictures of one size
// differently from one C library to the next; a stable sort gives every machine the same sheet.
void StableSortRects(void* base, size_t count, size_t size,
                     int (*compare)(const void*, const void*)) {
  auto* rects = static_cast<stbrp_rect*>(base);
  std::stable_sort(rects, rects + count, [compare](const stbrp_rect& a, const stbrp_rect& b) {
    return compare(&a, &b) < 0;
  });
}

}  // namespace

#define STBRP_SORT StableSortRects
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include "engine/base/Numbers.h"

namespace {

struct Input {
  std::string name;
  std::string file;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  int x = 0;
  int y = 0;
};

struct Options {
  int padding = 2;
  int maxSize = 4096;
  std::string out;
  std::vector<Input> inputs;
};

bool ParseSize(const char* text, int* value) {
  int parsed = 0;
  if (!engine::ParseInt(text, parsed) || parsed < 0 || parsed > 1 << 16) return false;
  *value = parsed;
  return true;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    std::string flag = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    int* target = flag == "--padding"    ? &options.padding
                  : flag == "--max-size" ? &options.maxSize
                                         : nullptr;
    if (!target || !ParseSize(argv[++i], target)) return std::nullopt;
  }
  if (i >= argc) return std::nullopt;
  options.out = argv[i++];
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    Input input;
    size_t equals = arg.find('=');
    if (equals != std::string::npos) {
      input.name = arg.substr(0, equals);
      input.file = arg.substr(equals + 1);
    } else {
      input.file = arg;
      input.name = std::filesystem::path(arg).stem().string();
    }
    options.inputs.push_back(std::move(input));
  }
  if (options.inputs.empty()) return std::nullopt;
  return options;
}

// The index reader trims lines and skips "#" lines, so a name must survive both.
bool UsableName(const std::string& name) {
  return !name.empty() && name.front() != '#' &&
         !std::isspace(static_cast<unsigned char>(name.front())) &&
         !std::isspace(static_cast<unsigned char>(name.back())) &&
         name.find_first_of("\n\r") == std::string::npos;
}

bool LoadInput(Input* input) {
  int channels = 0;
  stbi_uc* pixels = stbi_load(input->file.c_str(), &input->width, &input->height, &channels, 4);
  if (!pixels) {
    std::cerr << "sheetpack: cannot read " << input->file << ": " << stbi_failure_reason() << "\n";
    return false;
  }
  input->rgba.assign(pixels, pixels + static_cast<size_t>(input->width) * input->height * 4);
  stbi_image_free(pixels);
  return true;
}

// stb's skyline packer at one sheet width: each picture goes where its top edge lands highest.
// The padding is kept right of and below each picture, so the sheet's far edges need none.
// Returns the sheet height, or nothing when a picture does not fit.
std::optional<int> PackSkyline(std::vector<Input*>& order, int sheetWidth, int padding,
                               int maxHeight) {
  std::vector<stbrp_rect> rects(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = order[i]->width + padding;
    rects[i].h = order[i]->height + padding;
  }
  std::vector<stbrp_node> nodes(static_cast<size_t>(sheetWidth + padding));
  stbrp_context context;
  stbrp_init_target(&context, sheetWidth + padding, maxHeight + padding, nodes.data(),
                    static_cast<int>(nodes.size()));
  if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
    return std::nullopt;
  }
  int sheetHeight = 0;
  for (const stbrp_rect& rect : rects) {
    Input* input = order[static_cast<size_t>(rect.id)];
    input->x = rect.x;
    input->y = rect.y;
    sheetHeight = std::max(sheetHeight, rect.y + input->height);
  }
  return sheetHeight;
}

// Tries a range of widths and keeps the one that gives the smallest sheet.
std::optional<std::pair<int, int>> Pack(std::vector<Input>& inputs, int padding, int maxSize) {
  std::vector<Input*> order;
  long long area = 0;
  int widest = 0;
  for (Input& input : inputs) {
    order.push_back(&input);
    area += static_cast<long long>(input.width + padding) * (input.height + padding);
    widest = std::max(widest, input.width);
  }
  // Tall pictures first, so the skyline stays flat: the order stb packs in too, and the one
  // the index lists.
  std::stable_sort(order.begin(), order.end(), [](const Input* a, const Input* b) {
    return a->height != b->height ? a->height > b->height : a->width > b->width;
  });

  int step = 16;
  int first = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)) * 0.7));
  first = (first + step - 1) / step * step;
  std::optional<std::pair<int, int>> best;
  long long bestArea = 0;
  for (int width = first; width <= maxSize; width += step) {
    std::optional<int> height = PackSkyline(order, width, padding, maxSize);
    if (!height) continue;
    long long sheetArea = static_cast<long long>(width) * *height;
    if (!best || sheetArea < bestArea) {
      best = std::make_pair(width, *height);
      bestArea = sheetArea;
    }
    if (*height < width / 2) break;  // wider only gets flatter from here
  }
  if (!best) return std::nullopt;
  PackSkyline(order, best->first, padding, maxSize);
  // The index lists pictures in packed order.
  std::vector<Input> packed;
  for (Input* input : order) packed.push_back(std::move(*input));
  inputs = std::move(packed);
  return best;
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << content;
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

int Run(int argc, char** argv) {
  std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << "usage: sheetpack [--padding N] [--max-size N] <out> [name=]picture.png...\n";
    return 2;
  }
  for (Input& input : options->inputs) {
    if (!UsableName(input.name)) {
      std::cerr << "sheetpack: unusable sub-picture name \"" << input.name << "\"\n";
      return 1;
    }
    if (!LoadInput(&input)) return 1;
  }
  for (size_t i = 0; i < options->inputs.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (options->inputs[i].name == options->inputs[j].name) {
        std::cerr << "sheetpack: two sub-pictures named \"" << options->inputs[i].name << "\"\n";
        return 1;
      }
    }
  }

  std::optional<std::pair<int, int>> size =
      Pack(options->inputs, options->padding, options->maxSize);
  if (!size) {
    std::cerr << "sheetpack: the pictures do not fit a " << options->maxSize << " square sheet\n";
    return 1;
  }
  auto [width, height] = *size;
  std::vector<std::uint8_t> sheet(static_cast<size_t>(width) * height * 4, 0);
  std::string index = "# name x y width height\n";
  for (const Input& input : options->inputs) {
    for (int row = 0; row < input.height; ++row) {
      std::memcpy(&sheet[(static_cast<size_t>(input.y + row) * width + input.x) * 4],
                  &input.rgba[static_cast<size_t>(row) * input.width * 4],
                  static_cast<size_t>(input.width) * 4);
    }
    index += input.name + " " + std::to_string(input.x) + " " + std::to_string(input.y) + " " +
             std::to_string(input.width) + " " + std::to_string(input.height) + "\n";
  }

  std::string pngPath = options->out + ".png";
  std::string temporaryPng = pngPath + ".tmp";
  if (!stbi_write_png(temporaryPng.c_str(), width, height, 4, sheet.data(), width * 4)) {
    std::cerr << "sheetpack: cannot write " << pngPath << "\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::rename(temporaryPng, pngPath, ec);
  if (ec || !WriteFileAtomically(options->out + ".sheet", index)) {
    std::cerr << "sheetpack: cannot write " << options->out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
