#pragma once


#include "veru/string/string.h"

#include <vector>


namespace xml
{


   class node_arena;


   // The element and attribute names of one parse: a name met again refers to the text of its
   // first copy in the parse's arena instead of making one more. Holds a few hundred names;
   // past that, and for a name whose few slots are taken, names are copied as they come.
   class name_table
   {
   public:


      explicit name_table(::xml::node_arena * parena);


      // The NUL-terminated copy of the name in the arena (null for an empty name). The text
      // may be read on up to pLimit.
      const char * name(const char * p, long long iLength, const char * pLimit);


   protected:


      struct slot
      {
         const char * m_psz = nullptr;
         unsigned long long m_uFirst = 0;
         unsigned int m_uLength = 0;
      };


      static constexpr unsigned int s_uSlots = 1024;
      static constexpr int s_iNamesKept = 384;
      // No name is kept further than this from its first slot: a search for a name met once,
      // as most values are, stops there.
      static constexpr unsigned int s_uProbes = 8;


      ::xml::node_arena * m_parena;
      std::vector < slot > m_slota;
      int m_iNames = 0;


   };


} // namespace xml
