#pragma once

#include <array>

namespace tessera {

// The eight pages of an open book (1 summary .. 8 options) and which of them the
// user keeps switched on; page n is at index n - 1.
constexpr int BookPageCount = 8;
using PageSwitches = std::array<bool, BookPageCount>;

// The pages switched on: the lowest and highest page numbers (0 when none) and how many.
struct PageRange {
    int first = 0;
    int last = 0;
    int count = 0;
};
PageRange switchedOnPages(const PageSwitches& on);

// The page switched on after / before the given one; 0 when there is none.
int nextPage(const PageSwitches& on, int current);
int previousPage(const PageSwitches& on, int current);
// The page to show for a wish: the page itself when it is switched on, else the next
// one switched on, else the one before; 0 when every page is off.
int showablePage(const PageSwitches& on, int wanted);

// How the two page controls stand for one current page. The left control spans the open
// book; the right control covers its right half and carries the pages still to turn. Tabs
// run down the edges 62 pixels apart, so the right control starts below the left's tabs.
struct PageSpread {
    static constexpr int FullHeight = 520;
    static constexpr int TabStep = 62;

    bool leftShown = false;
    bool rightShown = false;
    PageSwitches leftTabs{};  // the tab of page n shows on the left control
    PageSwitches rightTabs{}; // ... on the right control
    int leftPage = 0;         // the page the left control selects, 0 none
    int rightPage = 0;        // the page the right control selects, 0 none
    int rightTop = 0;         // below the right control's initial top
    int rightHeight = FullHeight;
};

// The spread for the current page (a page switched on; see showablePage).
PageSpread pageSpread(const PageSwitches& on, int current);

} // namespace tessera
