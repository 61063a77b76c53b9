#include "tabs/TabBook.h"

#include <vector>

FXIMPLEMENT(TabBook, FXTabBook, NULL, 0)

TabBook::TabBook(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                 FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXTabBook(p, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb) {}

namespace {

struct Box {
  FXint x, y, w, h;
};

Box boxOf(const FXWindow* w) {
  return {w->getX(), w->getY(), w->getWidth(), w->getHeight()};
}

FXbool holds(const Box& outer, const Box& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// The toolkit lays the labels out in book order and stacks each one under
// its neighbour nearer the current tab, the current one on top. Going out
// from the current tab on each side, a label lies wholly under the ones
// before it when the box they cover holds it; that box grows while the
// labels keep to one far edge (a pile) and starts again where they do not.
void TabBook::layout() {
  FXTabBook::layout();
  std::vector<FXWindow*> labels;
  FXint current = -1;
  FXint index = 0;
  for (FXWindow* tab = getFirst(); tab && tab->getNext();
       tab = tab->getNext()->getNext(), index++) {
    if (!tab->shown()) continue;
    if (index == getCurrent()) current = (FXint)labels.size();
    labels.push_back(tab);
  }
  const FXint n = (FXint)labels.size();
  auto mapIfOurs = [](FXWindow* label, FXbool inSight) {
    if (label->isMemberOf(FXMETACLASS(IrcTabItem)))
      static_cast<IrcTabItem*>(label)->mapLabel(inSight);
  };
  if (current >= 0) mapIfOurs(labels[current], TRUE);
  for (FXint step = -1; step <= 1; step += 2) {
    FXbool have = FALSE;
    Box cover = {0, 0, 0, 0};
    if (current >= 0) {
      cover = boxOf(labels[current]);
      have = TRUE;
    }
    for (FXint k = (current >= 0 ? current : (step < 0 ? n : -1)) + step; k >= 0 && k < n;
         k += step) {
      const Box box = boxOf(labels[k]);
      const FXbool inSight = box.w > 0 && box.h > 0 && box.x < getWidth() && box.x + box.w > 0 &&
                             box.y < getHeight() && box.y + box.h > 0;
      mapIfOurs(labels[k], inSight && !(have && holds(cover, box)));
      // A pile keeps to the far edge: the right one going right, the left
      // one going left.
      const FXbool pile = have && box.y == cover.y && box.h == cover.h &&
                          (step > 0 ? box.x + box.w == cover.x + cover.w : box.x == cover.x);
      if (pile) {
        const FXint left = FXMIN(box.x, cover.x);
        const FXint right = FXMAX(box.x + box.w, cover.x + cover.w);
        cover.x = left;
        cover.w = right - left;
      } else {
        cover = box;
      }
      have = TRUE;
    }
  }
}
