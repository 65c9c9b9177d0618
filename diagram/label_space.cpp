// Labels placed from the highest rank down against a grid of buckets holding the boxes taken.
#include "diagram/label_space.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kBucketPx = 16;

// The boxes taken so far (symbols, then placed labels), each listed in every bucket it touches.
class Taken {
 public:
  // Partial buckets count as whole: a window 100 px wide gets (100 + 15) / 16 = 7 columns.
  Taken(int w, int h) : cols_(std::max(1, (w + kBucketPx - 1) / kBucketPx)), rows_(std::max(1, (h + kBucketPx - 1) / kBucketPx)),
                        w_(w), h_(h), buckets_(static_cast<size_t>(cols_) * rows_) {}

  bool on_window(const Px_Box& b) const { return b.x1 > 0 && b.y1 > 0 && b.x0 < w_ && b.y0 < h_; }
  bool in_window(const Px_Box& b) const { return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= w_ && b.y1 <= h_; }

  // A box listed in several shared buckets is merely tested again. The strict comparisons let
  // boxes that share an edge both stand.
  bool free(const Px_Box& b) const {
    int c0, r0, c1, r1;
    span(b, &c0, &r0, &c1, &r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (int k : buckets_[static_cast<size_t>(r) * cols_ + c]) {
          const Px_Box& o = boxes_[k];
          if (b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) return false;
        }
    return true;
  }

  void take(const Px_Box& b) {
    // Nothing is lost by dropping these, since place_labels asks only about places wholly inside
    // the window. A NaN coordinate also fails the test, so it never reaches the cast to int in
    // span.
    if (!on_window(b)) return;
    const int k = static_cast<int>(boxes_.size());
    boxes_.push_back(b);
    int c0, r0, c1, r1;
    span(b, &c0, &r0, &c1, &r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) buckets_[static_cast<size_t>(r) * cols_ + c].push_back(k);
  }

 private:
  // Clamping keeps the far edge in range: in a window 96 px wide, x1 = 96 gives floor(96 / 16) =
  // 6, cut to 5, the last of six columns.
  void span(const Px_Box& b, int* c0, int* r0, int* c1, int* r1) const {
    auto at = [](float v, int n) { return std::min(n - 1, std::max(0, static_cast<int>(std::floor(v / kBucketPx)))); };
    *c0 = at(b.x0, cols_);
    *c1 = at(b.x1, cols_);
    *r0 = at(b.y0, rows_);
    *r1 = at(b.y1, rows_);
  }

  int cols_, rows_;
  float w_, h_;
  std::vector<Px_Box> boxes_;
  std::vector<std::vector<int>> buckets_;
};

}  // namespace

std::vector<int> place_labels(int w, int h, const std::vector<Px_Box>& symbols,
                              const std::vector<Label_Places>& labels, const std::vector<Px_Box>& places) {
  std::vector<int> chosen(labels.size(), -1);
  if (w <= 0 || h <= 0) return chosen;
  Taken taken(w, h);
  for (const Px_Box& s : symbols) taken.take(s);
  std::vector<int> order(labels.size());
  std::iota(order.begin(), order.end(), 0);
  // NaN ranks sort last: a corrupt loading never pushes a sound label aside.
  auto rank = [&](int i) { return std::isnan(labels[i].rank) ? -INFINITY : labels[i].rank; };
  // With NaN mapped to -INFINITY the comparison stays a strict weak ordering, which
  // std::stable_sort requires.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) > rank(b); });
  for (int i : order) {
    const Label_Places& l = labels[i];
    for (int p = l.first; p < l.first + l.count && p < static_cast<int>(places.size()); ++p) {
      // in_window must come before free: it turns away NaN coordinates before span casts them. A
      // place taken here blocks the labels of lower rank that follow.
      if (p < 0 || !taken.in_window(places[p]) || !taken.free(places[p])) continue;
      taken.take(places[p]);
      chosen[i] = p;
      break;
    }
  }
  return chosen;
}
