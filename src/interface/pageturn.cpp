/*
 * Works out which pages of the book can be reached and how the two page controls stand for a
 * current page, all from one PageSwitches array. switchedOnPages, nextPage and previousPage scan
 * pages 1 to BookPageCount through isOn. showablePage builds on the last two, and pageSpread uses
 * the range plus a count of switched-on pages up to the current one to share the tabs between the
 * controls and place the right control.
 */
#include "interface/pageturn.h"

namespace tessera {

namespace {
// Pages outside 1..BookPageCount count as off, so callers may pass 0 or a page past the end
// without indexing out of the array.
bool isOn(const PageSwitches& on, int page) {
    return page >= 1 && page <= BookPageCount && on[std::size_t(page - 1)];
}
} // namespace

PageRange switchedOnPages(const PageSwitches& on) {
    PageRange range;
    for (int page = 1; page <= BookPageCount; ++page) {
        if (!isOn(on, page)) continue;
        if (range.first == 0) range.first = page;
        range.last = page;
        ++range.count;
    }
    return range;
}

int nextPage(const PageSwitches& on, int current) {
    for (int page = current + 1; page <= BookPageCount; ++page)
        if (isOn(on, page)) return page;
    return 0;
}

int previousPage(const PageSwitches& on, int current) {
    for (int page = current - 1; page >= 1; --page)
        if (isOn(on, page)) return page;
    return 0;
}

int showablePage(const PageSwitches& on, int wanted) {
    if (isOn(on, wanted)) return wanted;
    if (const int after = nextPage(on, wanted)) return after;
    return previousPage(on, wanted);
}

PageSpread pageSpread(const PageSwitches& on, int current) {
    PageSpread spread;
    const PageRange range = switchedOnPages(on);
    // No page on, or a current page that is off, gives the default spread with both controls
    // hidden.
    if (range.count == 0 || !isOn(on, current)) return spread;
    // On the first switched-on page only the right control shows, carrying every tab. On the last
    // page only the left control shows.
    if (current == range.first) {
        spread.rightShown = true;
        spread.rightTabs = on;
        spread.rightPage = current;
        return spread;
    }
    if (current == range.last) {
        spread.leftShown = true;
        spread.leftTabs = on;
        spread.leftPage = current;
        return spread;
    }
    // k counts the switched-on pages up to and including the current one; with pages 1, 3, 5 and 7
    // on and page 5 current, k is 3.
    int k = 0;
    for (int page = 1; page <= current; ++page)
        k += isOn(on, page) ? 1 : 0;
    for (int page = 1; page <= BookPageCount; ++page) {
        if (!isOn(on, page)) continue;
        (page <= current ? spread.leftTabs : spread.rightTabs)[std::size_t(page - 1)] = true;
    }
    spread.leftShown = spread.rightShown = true;
    spread.leftPage = current;
    // With one page left to turn the right control is short. For k = 3 and count 4 it starts at
    // 62*3-39 = 147 and is 112 high; otherwise it starts at 186 and is 520-186 = 334 high.
    if (range.count - k == 1) {
        spread.rightTop = PageSpread::TabStep * k - 39;
        spread.rightHeight = 112;
    } else {
        spread.rightTop = PageSpread::TabStep * k;
        spread.rightHeight = PageSpread::FullHeight - PageSpread::TabStep * k;
    }
    return spread;
}

} // namespace tessera
