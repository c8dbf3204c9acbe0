// Counts heap allocations made between Start and Stop, through the address sanitizer's allocation
// hook: the counting build (asan) sees every malloc and operator new of the process. Other builds
// cannot count; Available() tells a test to skip.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                          void (*free_hook)(const volatile void*));
#endif

class AllocationCounter
{
  public:
    static bool Available()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer takes a handful of hooks for the whole process and none can be removed:
        // one is installed, once, and counts only while a counter runs.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }
    void Start()
    {
        Count() = 0;
        Counting() = true;
    }
    size_t Stop()
    {
        Counting() = false;
        return Count();
    }

  private:
    static size_t& Count()
    {
        static size_t count = 0;
        return count;
    }
    static bool& Counting()
    {
        static bool counting = false;
        return counting;
    }
    static void OnMalloc(const volatile void*, size_t)
    {
        if (Counting())
            ++Count();
    }
    static void OnFree(const volatile void*) {}
};
