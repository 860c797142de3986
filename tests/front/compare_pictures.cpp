// compare_pictures REFERENCE ACTUAL [TOLERANCE] [MAX_DIFFERING]: exit 0 when the two PNG pictures have
// the same size and at most MAX_DIFFERING pixels whose channels differ by more than TOLERANCE; else
// exit 1, naming the picture, how many pixels differ and where.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "front/png_file.h"

// Reads both pictures, then makes one pass over their pixels that counts the differing ones and
// grows a box around them. A usage error returns 2, apart from the 1 for a difference or a file
// that could not be read.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: compare_pictures REFERENCE ACTUAL [TOLERANCE] [MAX_DIFFERING]\n";
    return 2;
  }
  const std::string reference_path = argv[1], actual_path = argv[2];
  const int tolerance = argc > 3 ? std::atoi(argv[3]) : 10;
  const long allowed = argc > 4 ? std::atol(argv[4]) : 0;
  try {
    const front::Picture ref = front::read_png(reference_path);
    const front::Picture act = front::read_png(actual_path);
    // This has to come before the loop, which uses one index for both pixel arrays.
    if (ref.width != act.width || ref.height != act.height) {
      std::cerr << reference_path << ": the picture is " << act.width << "x" << act.height
                << ", the reference " << ref.width << "x" << ref.height << "; actual picture: " << actual_path
                << "\n";
      return 1;
    }
    long differing = 0;
    // The box starts inside out, so the first differing pixel sets all four sides: a single one at
    // (3, 5) gives x 3..3, y 5..5.
    int x0 = ref.width, y0 = ref.height, x1 = -1, y1 = -1;
    for (int y = 0; y < ref.height; ++y)
      for (int x = 0; x < ref.width; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(ref.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        // A pixel is judged by its worst channel, alpha included, not by the sum: at tolerance 10,
        // four channels each off by 10 pass, one off by 11 does not.
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(ref.rgba[i + c] - act.rgba[i + c]));
        if (worst <= tolerance) continue;
        ++differing;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    if (differing > allowed) {
      std::cerr << reference_path << ": " << differing << " of " << static_cast<long>(ref.width) * ref.height
                << " pixels differ by more than " << tolerance << " (allowed " << allowed << "), within x "
                << x0 << ".." << x1 << ", y " << y0 << ".." << y1 << "; actual picture: " << actual_path
                << "\n";
      return 1;
    }
    std::cout << reference_path << ": " << differing << " pixels differ (allowed " << allowed << ")\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
