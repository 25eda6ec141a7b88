#pragma once


#include <string>


namespace xml
{


   class name_table;
   class node_arena;


   // A reading position in a NUL-terminated text: it has ended at its end or on a NUL.
   struct cursor
   {

      const char * m_p = nullptr;
      const char * m_pEnd = nullptr;
      // The names met so far in the parse; without one, every name is a copy of its own.
      ::xml::name_table * m_pnametable = nullptr;
      // The same for short values.
      ::xml::name_table * m_pnametableText = nullptr;
      // Where the parse's nodes and texts go; without one, on the heap.
      ::xml::node_arena * m_parena = nullptr;
      // A text being unescaped before it is decoded, reused from text to text.
      std::string * m_pstrScratch = nullptr;

      bool ended() const { return !m_p || m_p >= m_pEnd || *m_p == '\0'; }
      char at(long long i = 0) const { return m_p + i < m_pEnd ? m_p[i] : '\0'; }

   };


} // namespace xml
