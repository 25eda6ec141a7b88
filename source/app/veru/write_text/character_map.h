#pragma once


#include <utility>
#include <vector>


namespace write_text
{


   // The characters a font file has glyphs for, as its character-to-glyph table lists them.
   class character_map
   {
   public:


      // Inclusive code point ranges, ascending and apart.
      std::vector < std::pair < unsigned int, unsigned int > > m_rangea;


      // Reads the table of a TrueType or OpenType file; false, and empty, when there is none
      // that maps Unicode or the bytes end before it does.
      bool load(const void * pdata, long long iSize);

      bool has(unsigned int uCode) const;

      bool is_empty() const { return m_rangea.empty(); }


   protected:


      void add(unsigned int uFirst, unsigned int uLast);
      // Sorted, with touching and overlapping ranges joined.
      void normalize();
      bool load_segments(const unsigned char * p, long long iSize);
      bool load_groups(const unsigned char * p, long long iSize);


   };


} // namespace write_text
