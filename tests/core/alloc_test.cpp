// Nothing is allocated while drawing: this binary counts every allocation
// through the global operator new.
#include "test_support.h"

#include "ControlPanel/Surface.h"

#include <cstdlib>
#include <new>

namespace {

// Set only while AllocationsOf runs its function, so that what the test framework allocates in
// between does not count.
bool counting = false;
int allocations = 0;

void* Allocate(std::size_t size)
{
    if (counting) ++allocations;
    // malloc(0) may return null, which would pass for a failure here; operator new must return a
    // real pointer even for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms report failure by returning null, so they go straight to malloc and not
// through Allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
// Memory from the operators above comes from malloc, so each form of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Returns the number of allocations that f makes.
template <class F>
int AllocationsOf(F&& f)
{
    allocations = 0;
    counting = true;
    f();
    counting = false;
    return allocations;
}

using Allocations = PanelTest;

// Guards the test below: with a counter that never moved, its zeros would prove nothing.
TEST_F(Allocations, TheCounterSeesAllocations)
{
    EXPECT_EQ(AllocationsOf([] {
                  int* volatile p = new int(1); // volatile: the allocation cannot be left out
                  delete p;
              }),
              1);
}

TEST_F(Allocations, NoneWhileDrawing)
{
    EXPECT_EQ(AllocationsOf([] { DrawConnection(*Control_Panel); }), 0);
    // Runs outside the counted function, so changing the inputs may allocate.
    SetInputs("-4", "5", "-3", "75", "60");
    EXPECT_EQ(AllocationsOf([] { DrawConnection(*Control_Panel); }), 0);
    EXPECT_EQ(AllocationsOf([] { DrawPatch(30, 20, 0, 0, 200); }), 0);
}

} // namespace
