// The reader of the per-class tuning files (.hko under "Resource\Data\Objects"). Every class
// reads its fields in its own fixed order through one of these: each line is a label (ignored),
// a colon and a value; the fields are told apart only by their position. Each Read stores its
// value at once, so a file that stops early changes the fields before that point and leaves the
// later ones as they were. Nothing is reported: a file that does not open reads as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class CAnimation;
class CModel;

class CTuningFile
{
  public:
    // Labels and values hold at most this many characters.
    static constexpr size_t kMaxField = 255;
    // A tuning file is a page of text; anything larger is not read at all.
    static constexpr size_t kMaxFileBytes = 256 * 1024;

    // Opens and reads the whole file; one that does not open (or is too large) reads as empty.
    explicit CTuningFile(const std::string& path);
    // Reads from text held in memory (tests and the fuzz target).
    static CTuningFile FromText(std::string text);

    // Whether reading goes on: false from the first field that could not be read.
    bool Good() const { return good; }

    // Each Read takes the next field. When the field cannot be read (end of the text, an empty or
    // blank value, an over-long label, a value after an over-long one) reading stops, out keeps
    // its value and the result is false, as is every later Read.
    // The value as text: leading white space removed, trailing white space kept.
    bool ReadText(std::string& out);
    // The leading decimal integer of the value, 0 when there is none (clamped to 32 bits).
    bool ReadInt(int32_t& out);
    // The leading real number of the value, 0 when there is none or it is not finite.
    bool ReadFloat(float& out);
    // A model of the model library by name; null when the library does not hold it.
    bool ReadModel(CModel*& out);
    // A sound path loaded at once as an effect sound (not music, a reference added, no loop);
    // the id, -1 when the file does not open.
    bool ReadSound(int32_t& out, bool positional, float referenceDistance);
    // An animation alias list: one heading line is skipped, then each "alias : clip" line maps the
    // alias (trailing white space removed) to the clip of the animation library (null when it holds
    // none), up to the first line whose label is empty or blank; the rest of that line is skipped.
    // Entries already in the table stay unless the file names them again.
    bool ReadAliases(std::map<std::string, CAnimation*>& out);
    // Skips one whole line.
    bool SkipLine();

  private:
    CTuningFile() = default;
    // The label up to the colon (it may run over line ends, as blank lines before a field do) and
    // the raw value up to the line end; false when reading has to stop here.
    bool NextField(std::string& label, std::string& value);

    std::string text;
    size_t pos = 0;
    bool good = true;
    bool stopAtNext = false; // the last value was cut to kMaxField: the next field ends reading
};
