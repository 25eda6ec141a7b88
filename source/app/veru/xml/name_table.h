#pragma once


#include "veru/string/string.h"

#include <vector>


namespace xml
{


   class node_arena;


   // The element and attribute names of one parse: a name met again refers to the text of its
   // first copy in the parse's arena instead of making one more. Holds a few hundred names;
   // past that, names are copied as they come.
   class name_table
   {
   public:


      explicit name_table(::xml::node_arena * parena);


      ::string name(const char * p, long long iLength);


   protected:


      struct slot
      {
         const char * m_psz = nullptr;
         unsigned int m_uLength = 0;
         unsigned int m_uHash = 0;
      };


      static constexpr unsigned int s_uSlots = 512;
      static constexpr int s_iNamesKept = 384;


      ::xml::node_arena * m_parena;
      std::vector < slot > m_slota;
      int m_iNames = 0;
      // No name kept lies further than this from its first slot: once the table is full, a
      // search for a new name stops there.
      unsigned int m_uProbesMost = 0;


   };


} // namespace xml
