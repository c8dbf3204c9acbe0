// The toon program compiled for the kinds of light GL holds in slots 0 and 1. The lights are fixed
// for a level (the sun, directional, and the player's point light), so the program need not test
// per fragment which kind each one is, nor sum three channels of a light that has no colour.
#pragma once

#include <cstdint>
#include <string>

// The variant a pair of lights needs: bit 0 light 0 is a point light, bit 1 light 1 is, bit 2 both
// lights are grey (red, green and blue equal in every ambient and diffuse term).
uint32_t ToonVariantKey(const float position0[4], const float position1[4], const float ambient0[4],
                        const float diffuse0[4], const float ambient1[4], const float diffuse1[4]);
// The prelude of #defines that builds the variant of the key.
std::string ToonVariantPrelude(uint32_t key);
// The key of the files built without a prelude: light 0 directional, light 1 a point, in colour.
constexpr uint32_t kPlainToonVariant = 2;

class CToonPrograms
{
  public:
    static constexpr uint32_t kVariants = 8;

    // `plain` is the pair built from the files alone (0 if that failed); it stays the caller's.
    CToonPrograms(std::string vertexPath, std::string fragmentPath, uint32_t plain);
    ~CToonPrograms();
    CToonPrograms(const CToonPrograms&) = delete;
    CToonPrograms& operator=(const CToonPrograms&) = delete;

    // Reads lights 0 and 1 from GL, makes the variant they need current (built on first use) and
    // hands it fDim. Returns the program now in use; 0 (fixed-function fill) when the plain pair
    // failed.
    uint32_t Use(float dim);
    uint32_t Program(uint32_t key) const { return key < kVariants ? programs[key] : 0; }

  private:
    std::string vertexPath;
    std::string fragmentPath;
    uint32_t plain = 0;
    uint32_t programs[kVariants] = {};
    bool tried[kVariants] = {};
    int32_t dimLocation[kVariants] = {};
    void Locate(uint32_t key);
};
