#include "veru/xml/node.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/parsing_exception.h"
#include "veru/xml/cursor.h"
#include "veru/xml/document.h"
#include "veru/xml/edit_log.h"
#include "veru/xml/entities.h"
#include "veru/xml/exception.h"
#include "veru/xml/name_table.h"
#include "veru/xml/node_arena.h"
#include "veru/xml/parse_info.h"
#include "veru/xml/xml.h"

#include <climits>
#include <cstring>
#include <string>


namespace
{


   // Hostile nesting must not exhaust the stack.
   constexpr int g_iMaximumDepth = 256;


   // The rest of the text from p (which lies in it); empty for null.
   ::scoped_string xml_text_from(const ::xml::cursor & cursor, const char * p)
   {

      if (!p || p >= cursor.m_pEnd)
      {

         return {};

      }

      return ::scoped_string(p, (long long) (cursor.m_pEnd - p));

   }


   bool is_space(char ch)
   {
      return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
   }


   // On locals: through the cursor, each step would store the position again.
   void skip_space(::xml::cursor & cursor)
   {
      const char * p = cursor.m_p;
      if (!p)
      {
         return;
      }
      while (p < cursor.m_pEnd && is_space(*p))
      {
         p++;
      }
      cursor.m_p = p;
   }


   bool continues_with(const ::xml::cursor & cursor, const char * psz, bool bIgnoreCase = false)
   {
      for (long long i = 0; psz[i]; i++)
      {
         char ch = cursor.at(i);
         char chWanted = psz[i];
         if (bIgnoreCase && ch >= 'a' && ch <= 'z')
         {
            ch = (char) (ch - 'a' + 'A');
         }
         if (ch != chWanted)
         {
            return false;
         }
      }
      return true;
   }


   // The characters a search stops at, as a table made once. A NUL is in every set: the text
   // ends there.
   struct xml_stop_set
   {

      const char * m_pszAny;
      bool m_baStop[256] = {};

      constexpr xml_stop_set(const char * pszAny) :
         m_pszAny(pszAny)
      {
         m_baStop[0] = true;
         for (const char * psz = pszAny; *psz; psz++)
         {
            m_baStop[(unsigned char) *psz] = true;
         }
      }

   };


   constexpr xml_stop_set g_stopsetXmlMarkup("<");
   constexpr xml_stop_set g_stopsetXmlElementName(" />\t\r\n");
   constexpr xml_stop_set g_stopsetXmlInstructionName(" ?>");
   constexpr xml_stop_set g_stopsetXmlAttributeName(" =/>");
   constexpr xml_stop_set g_stopsetXmlInstructionAttributeName(" =?");
   constexpr xml_stop_set g_stopsetXmlEndTagName(" >");
   constexpr xml_stop_set g_stopsetXmlDoubleQuote("\"");
   constexpr xml_stop_set g_stopsetXmlSingleQuote("'");


   // The first of the set's characters from the position on, or null at the end of the text.
   const char * find_any(const ::xml::cursor & cursor, const xml_stop_set & stopset)
   {
      for (const char * p = cursor.m_p; p < cursor.m_pEnd; p++)
      {
         if (stopset.m_baStop[(unsigned char) *p])
         {
            return *p ? p : nullptr;
         }
      }
      return nullptr;
   }


   const char * find_text(const ::xml::cursor & cursor, const char * pszText)
   {
      auto iLength = std::strlen(pszText);
      for (const char * p = cursor.m_p; p + iLength <= cursor.m_pEnd && *p; p++)
      {
         if (*p == *pszText && std::memcmp(p, pszText, iLength) == 0)
         {
            return p;
         }
      }
      return nullptr;
   }


   [[noreturn]] void raise_not_found(const char * pszAny)
   {
      throw ::parsing_exception(::string("Not found any character in \"") + ::string(pszAny) + ::string("\""));
   }


   // One pass in place: texts are short, and the run-time library's memchr is a call a search.
   bool holds_escape_or_entity(const char * pBegin, const char * pEnd, char chEscape, bool bDecode)
   {
      for (const char * p = pBegin; p < pEnd; p++)
      {
         if (*p != '\0' && (*p == chEscape || (bDecode && *p == '&')))
         {
            return true;
         }
      }
      return false;
   }


   // Short texts such as numbers and flags recur: held once, as names are.
   constexpr long long g_iXmlSharedTextLength = 16;


   // A text of the parse into its string: in its arena when it has one, through the table
   // when one is given.
   void place_parsed(const ::xml::cursor & cursor, ::string & str, const char * p, long long iLength, ::xml::name_table * pnametable = nullptr)
   {
      if (!cursor.m_parena)
      {
         str = ::string(p, iLength);
         return;
      }
      ::xml::node_arena::place_text(str, pnametable ? pnametable->name(p, iLength, cursor.m_pEnd) : cursor.m_parena->copy(p, iLength), iLength);
   }


   // Trim, escapes and decoding as the options say.
   void place_text_value(const ::xml::cursor & cursor, ::string & strTarget, const char * pBegin, const char * pEnd, ::xml::parse_info * pparseinfo)
   {
      if (pparseinfo->m_bTrim)
      {
         while (pBegin < pEnd && is_space(*pBegin))
         {
            pBegin++;
         }
         while (pEnd > pBegin && is_space(pEnd[-1]))
         {
            pEnd--;
         }
      }
      // A text with no escape and nothing to decode is its own value.
      const bool bDecode = pparseinfo->m_bDecode && pparseinfo->m_pentities;
      if (!holds_escape_or_entity(pBegin, pEnd, pparseinfo->m_chEscape, bDecode))
      {
         const auto iLength = (long long) (pEnd - pBegin);
         place_parsed(cursor, strTarget, pBegin, iLength, iLength <= g_iXmlSharedTextLength ? cursor.m_pnametableText : nullptr);
         return;
      }
      // The decoder counts in 32 bits: a longer text would come back cut or empty.
      if (bDecode && pEnd - pBegin > INT_MAX)
      {
         throw ::parsing_exception("XML text too long to decode");
      }
      std::string strOwn;
      std::string & str = cursor.m_pstrScratch ? *cursor.m_pstrScratch : strOwn;
      str.clear();
      // Run by run between escapes: each escape goes, the character after it stays.
      const char chEscape = pparseinfo->m_chEscape;
      for (const char * p = pBegin; p < pEnd;)
      {
         auto pEscape = chEscape != '\0' ? (const char *) std::memchr(p, chEscape, (size_t) (pEnd - p)) : nullptr;
         if (!pEscape)
         {
            str.append(p, (size_t) (pEnd - p));
            break;
         }
         str.append(p, (size_t) (pEscape - p));
         if (pEscape + 1 < pEnd)
         {
            str += pEscape[1];
         }
         p = pEscape + 2;
      }
      if (!bDecode)
      {
         place_parsed(cursor, strTarget, str.data(), (long long) str.size());
         return;
      }
      if (!cursor.m_parena)
      {
         strTarget = pparseinfo->m_pentities->decode_entities(str.c_str());
         return;
      }
      // A decoded text is never longer than its source.
      const auto iCapacity = (int) str.size();
      auto psz = cursor.m_parena->text_buffer(iCapacity);
      const auto iLength = pparseinfo->m_pentities->decode_entities(str.c_str(), psz, iCapacity);
      ::xml::node_arena::place_text(strTarget, cursor.m_parena->keep_text(iLength), iLength);
   }


   // Byte for byte, in place: names are short.
   bool same_text(const ::string & str, const char * p, long long iLength)
   {
      if (str.length() != iLength)
      {
         return false;
      }
      const char * psz = str.c_str();
      for (long long i = 0; i < iLength; i++)
      {
         if (psz[i] != p[i])
         {
            return false;
         }
      }
      return true;
   }


   // Past a backslash-escaped character, up to the next "<"; null when the text ends first.
   const char * find_content_end(const ::xml::cursor & cursor)
   {
      for (const char * p = cursor.m_p; p < cursor.m_pEnd && *p; p++)
      {
         if (*p == '\\')
         {
            if (p + 1 >= cursor.m_pEnd || !p[1])
            {
               return nullptr;
            }
            p++;
            continue;
         }
         if (*p == '<')
         {
            return p;
         }
      }
      return nullptr;
   }


   // Where a name that starts at the position ends.
   const char * name_end(const ::xml::cursor & cursor, const xml_stop_set & stopset)
   {
      auto p = find_any(cursor, stopset);
      if (!p)
      {
         raise_not_found(stopset.m_pszAny);
      }
      return p;
   }


   void place_name_until(::xml::cursor & cursor, const xml_stop_set & stopset, ::string & str)
   {
      auto p = name_end(cursor, stopset);
      place_parsed(cursor, str, cursor.m_p, p - cursor.m_p, cursor.m_pnametable);
      cursor.m_p = p;
   }


   void expect(::xml::cursor & cursor, const char * psz)
   {
      if (!continues_with(cursor, psz))
      {
         throw ::parsing_exception("Name does not match expected");
      }
      cursor.m_p += std::strlen(psz);
   }


   bool is_xml_name_start(char ch)
   {
      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || (unsigned char) ch >= 0x80;
   }


   ::string read_name(::xml::cursor & cursor)
   {
      if (cursor.ended() || !is_xml_name_start(*cursor.m_p))
      {
         throw ::parsing_exception("NCName required here");
      }
      const char * pBegin = cursor.m_p;
      while (!cursor.ended() && (is_xml_name_start(*cursor.m_p) || (*cursor.m_p >= '0' && *cursor.m_p <= '9') || *cursor.m_p == '-' || *cursor.m_p == '.' || *cursor.m_p == ':'))
      {
         cursor.m_p++;
      }
      return ::string(pBegin, cursor.m_p - pBegin);
   }


   ::string read_quoted(::xml::cursor & cursor)
   {
      char chQuote = cursor.at();
      if (chQuote != '"' && chQuote != '\'')
      {
         throw ::parsing_exception("Quote character required here");
      }
      cursor.m_p++;
      auto p = find_any(cursor, chQuote == '"' ? g_stopsetXmlDoubleQuote : g_stopsetXmlSingleQuote);
      if (!p)
      {
         throw ::parsing_exception("Quote character required here");
      }
      ::string str(cursor.m_p, p - cursor.m_p);
      cursor.m_p = p + 1;
      return str;
   }


   // Before each node: the arena it is in (a node needs no more than a pointer's alignment).
   struct xml_node_header
   {

      ::xml::node_arena * m_parena;

   };


   void * xml_node_after(void * pBlock, ::xml::node_arena * parena)
   {

      auto pheader = (xml_node_header *) pBlock;

      pheader->m_parena = parena;

      return pheader + 1;

   }


} // namespace


namespace xml
{


   node::node()
   {

   }


   node::~node()
   {

      for (long long i = 0; i < m_nodea.get_count(); i++)
      {

         m_nodea[i]->m_pnodeParent = nullptr;

      }

   }


   void node::let_go_of_children()
   {

      for (long long i = 0; i < m_nodea.get_count(); i++)
      {

         m_nodea[i]->m_pnodeParent = nullptr;

         m_nodea[i]->forget_document();

      }

      m_nodea.clear();

   }


   void node::forget_document()
   {

      m_pdocument = nullptr;

      for (long long i = 0; i < m_nodea.get_count(); i++)
      {

         m_nodea[i]->forget_document();

      }

   }


   // Kept out of line: inlined, the compiler pairs the block with the global operator new and
   // takes node's own delete for a mismatch.
   [[gnu::noinline]] void * node::operator new(std::size_t iSize)
   {

      static_assert(alignof(node) <= sizeof(xml_node_header));

      return xml_node_after(::operator new(sizeof(xml_node_header) + iSize), nullptr);

   }


   void * node::operator new(std::size_t iSize, ::xml::node_arena * parena)
   {

      auto p = xml_node_after(parena->allocate((long long) (sizeof(xml_node_header) + iSize)), parena);

      parena->hold_while_building();

      return p;

   }


   void node::operator delete(void * p)
   {

      if (!p)
      {

         return;

      }

      auto pheader = (xml_node_header *) p - 1;

      if (!pheader->m_parena)
      {

         ::operator delete((void *) pheader);

         return;

      }

      pheader->m_parena->release();

   }


   void node::operator delete(void * p, ::xml::node_arena * parena)
   {

      (void) parena;

      node::operator delete(p);

   }


   void node::set_name(const ::scoped_string & scopedstrName)
   {

      m_strName = scopedstrName;

      if (m_pdocument && m_pdocument->m_peditlog)
      {

         m_pdocument->m_peditlog->record_name_edit(this);

      }

   }


   void node::set_value(const ::scoped_string & scopedstrValue)
   {

      m_strValue = scopedstrValue;

      if (m_pdocument && m_pdocument->m_peditlog)
      {

         m_pdocument->m_peditlog->record_value_edit(this);

      }

   }


   ::string node::get_name()
   {

      return m_strName;

   }


   ::string node::get_value()
   {

      return m_strValue;

   }


   long long node::find_child(const ::scoped_string & scopedstrName, long long iStart)
   {

      for (long long i = iStart < 0 ? 0 : iStart; i < m_nodea.get_count(); i++)
      {

         if (m_nodea[i]->m_strName == scopedstrName)
         {

            return i;

         }

      }

      return -1;

   }


   long long node::get_child_index(::xml::node * pnode)
   {

      if (!pnode)
      {

         return -1;

      }

      for (long long i = 0; i < m_nodea.get_count(); i++)
      {

         if (m_nodea[i].m_p == pnode)
         {

            return i;

         }

      }

      return -1;

   }


   ::xml::node * node::get_next_sibling()
   {

      if (!m_pnodeParent)
      {

         return nullptr;

      }

      auto iIndex = m_pnodeParent->get_child_index(this);

      if (iIndex < 0)
      {

         throw ::parsing_exception("strange: this is not child of this->parent");

      }

      return m_pnodeParent->child_at(iIndex + 1);

   }


   ::xml::node * node::child_at(long long iIndex)
   {

      if (iIndex < 0 || iIndex >= m_nodea.get_count())
      {

         return nullptr;

      }

      return m_nodea[iIndex];

   }


   void node::get_index_path(::int64_array & ia)
   {

      ia.set_size(0);

      ::int64_array iaReversed;

      for (auto pnode = this; pnode && pnode->m_iKind != e_node_document; pnode = pnode->m_pnodeParent)
      {

         if (!pnode->m_pnodeParent)
         {

            iaReversed.add(-1);

            break;

         }

         iaReversed.add(pnode->m_pnodeParent->get_child_index(pnode));

      }

      for (auto i = iaReversed.get_count() - 1; i >= 0; i--)
      {

         ia.add(iaReversed[i]);

      }

   }


   ::xml::attribute * node::find_attribute(const char * pName, long long iLength) const
   {

      for (auto & attribute : m_attributea)
      {

         if (same_text(attribute.m_strName, pName, iLength))
         {

            return const_cast < ::xml::attribute * >(&attribute);

         }

      }

      return nullptr;

   }


   const ::string * node::attribute(const ::scoped_string & scopedstrName) const
   {

      auto pattribute = find_attribute(scopedstrName.m_begin, scopedstrName.length());

      return pattribute ? &pattribute->m_strValue : nullptr;

   }


   ::string & node::attribute_value(const ::string & strName)
   {

      if (auto pattribute = find_attribute(strName.c_str(), strName.length()))
      {

         return pattribute->m_strValue;

      }

      return m_attributea.add({ strName, {} }).m_strValue;

   }


   ::string & node::parsed_attribute_value(const ::xml::cursor & cursor, const char * pName, long long iLength)
   {

      if (auto pattribute = find_attribute(pName, iLength))
      {

         return pattribute->m_strValue;

      }

      auto & attribute = m_attributea.add_default(block_arena(cursor));

      place_parsed(cursor, attribute.m_strName, pName, iLength, cursor.m_pnametable);

      return attribute.m_strValue;

   }


   void node::set_attribute(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue)
   {

      attribute_value(::string(scopedstrName)) = scopedstrValue;

   }


   void node::load(const ::scoped_string & scopedstrText, ::xml::parse_info * pparseinfo)
   {

      let_go_of_children();

      m_iRootIndex = -1;

      // Held by the parse, then only by the nodes made in it.
      struct arena_hold
      {
         ::xml::node_arena * m_parena = ::xml::node_arena::create();
         ~arena_hold() { m_parena->release(); }
      } hold;

      ::xml::name_table nametable(hold.m_parena);

      ::xml::name_table nametableText(hold.m_parena);

      std::string strScratch;

      ::xml::cursor cursor{ scopedstrText.m_begin, scopedstrText.m_begin + scopedstrText.length(), &nametable, &nametableText, hold.m_parena, &strScratch };

      parse(cursor, pparseinfo, 0);

   }


   ::pointer < ::xml::node > node::create_child(int iKind, ::xml::node_arena * parena)
   {

      auto pnode = ::pointer < ::xml::node >::adopt(parena ? new (parena) ::xml::node() : new ::xml::node());

      pnode->m_parena = parena;

      pnode->m_iKind = iKind;

      pnode->m_pnodeParent = this;

      pnode->m_pdocument = m_pdocument;

      pnode->m_pcontext = m_pcontext;

      return pnode;

   }


   ::xml::node_arena * node::block_arena(const ::xml::cursor & cursor) const
   {

      return m_parena && m_parena == cursor.m_parena ? m_parena : nullptr;

   }


   void node::parse(::xml::cursor & cursor, ::xml::parse_info * pparseinfo, int iDepth)
   {

      if (!pparseinfo)
      {

         pparseinfo = ::xml::xml::department()->m_pparseinfo;

      }

      if (iDepth > g_iMaximumDepth)
      {

         throw ::parsing_exception("XML elements nested too deep");

      }

      while (true)
      {

         auto p = find_any(cursor, g_stopsetXmlMarkup);

         if (!p)
         {

            cursor.m_p = cursor.m_pEnd;

            return;

         }

         cursor.m_p = p;

         if (cursor.at(1) == '/')
         {

            return;

         }

         parse_prolog_items(cursor, pparseinfo);

         if (cursor.ended())
         {

            return;

         }

         if (cursor.at() != '<' || cursor.at(1) == '/')
         {

            continue;

         }

         parse_element(cursor, pparseinfo, iDepth);

      }

   }


   void node::parse_element(::xml::cursor & cursor, ::xml::parse_info * pparseinfo, int iDepth)
   {

      auto pnode = create_child(e_node_element, cursor.m_parena);

      cursor.m_p++;

      place_name_until(cursor, g_stopsetXmlElementName, pnode->m_strName);

      pnode->parse_attributes(cursor, pparseinfo, false);

      if (cursor.ended())
      {

         if (!pnode->m_strName.is_empty())
         {

            m_nodea.add(static_cast < ::pointer < ::xml::node > && >(pnode), block_arena(cursor));

         }

         return;

      }

      if (*cursor.m_p == '/')
      {

         const char * pSlash = cursor.m_p;

         cursor.m_p++;

         if (cursor.at() != '>')
         {

            throw ::xml::exception(1, "Element must be closed.", xml_text_from(cursor, pSlash));

         }

         cursor.m_p++;

      }
      else
      {

         cursor.m_p++;

         auto pContentEnd = find_content_end(cursor);

         if (!pContentEnd)
         {

            throw ::xml::exception(2, ::string(" ") + pnode->m_strName + " must be closed with < / " + pnode->m_strName + ">", xml_text_from(cursor, cursor.m_p));

         }

         place_text_value(cursor, pnode->m_strValue, cursor.m_p, pContentEnd, pparseinfo);

         cursor.m_p = pContentEnd;

         pnode->parse(cursor, pparseinfo, iDepth + 1);

         if (cursor.ended() || !continues_with(cursor, "</"))
         {

            throw ::xml::exception(2, ::string("it must be closed with </") + pnode->m_strName + ">", xml_text_from(cursor, cursor.ended() ? nullptr : cursor.m_p));

         }

         cursor.m_p += 2;

         skip_space(cursor);

         auto pNameEnd = find_any(cursor, g_stopsetXmlEndTagName);

         if (!pNameEnd)
         {

            throw ::xml::exception(2, ::string("it must be closed with </") + pnode->m_strName + ">", xml_text_from(cursor, cursor.m_p));

         }

         if (!same_text(pnode->m_strName, cursor.m_p, pNameEnd - cursor.m_p) && !pparseinfo->m_bTolerateMismatchedEndTags)
         {

            const ::scoped_string scopedstrEnd(cursor.m_p, (long long) (pNameEnd - cursor.m_p));

            throw ::xml::exception(3, ::string("'<") + pnode->m_strName + "> ... </" + ::string(scopedstrEnd) + ">' is not wel-formed.", xml_text_from(cursor, cursor.m_p));

         }

         cursor.m_p = pNameEnd + 1;

      }

      if (pnode->m_strName.is_empty())
      {

         return;

      }

      m_nodea.add(static_cast < ::pointer < ::xml::node > && >(pnode), block_arena(cursor));

      if (m_iRootIndex < 0)
      {

         m_iRootIndex = m_nodea.get_count() - 1;

      }

   }


   void node::parse_prolog_items(::xml::cursor & cursor, ::xml::parse_info * pparseinfo)
   {

      // A tag that opens an element is none of them: the common case, answered at once.
      if (cursor.at() == '<' && cursor.at(1) != '?' && cursor.at(1) != '!')
      {

         return;

      }

      const char * pBefore = nullptr;

      while (pBefore != cursor.m_p)
      {

         pBefore = cursor.m_p;

         if (cursor.ended())
         {

            return;

         }

         skip_space(cursor);

         if (continues_with(cursor, "<?"))
         {

            cursor.m_p += 2;

            parse_processing_instruction(cursor, pparseinfo);

            if (cursor.ended())
            {

               return;

            }

         }

         skip_space(cursor);

         if (m_iKind == e_node_document && continues_with(cursor, "<!DOCTYPE", true))
         {

            cursor.m_p += 9;

            parse_doctype(cursor);

            skip_space(cursor);

         }

         // Comments and sections inside an element are its children; its content goes on after them.
         if (continues_with(cursor, "<!--"))
         {

            cursor.m_p += 4;

            parse_comment(cursor, e_node_comment);

         }

         skip_space(cursor);

         if (continues_with(cursor, "<![CDATA[", true))
         {

            cursor.m_p += 9;

            parse_comment(cursor, e_node_cdata);

         }

      }

   }


   void node::parse_processing_instruction(::xml::cursor & cursor, ::xml::parse_info * pparseinfo)
   {

      auto pEnd = find_text(cursor, "?>");

      if (!pEnd)
      {

         throw ::parsing_exception("Not wel-formed Processing Instruction");

      }

      if (m_pdocument)
      {

         ::xml::node * pnodeDocument = m_pdocument;

         auto pnode = pnodeDocument->create_child(e_node_processing_instruction, cursor.m_parena);

         ::xml::cursor cursorInstruction{ cursor.m_p, pEnd + 2, cursor.m_pnametable, cursor.m_pnametableText, cursor.m_parena, cursor.m_pstrScratch };

         place_name_until(cursorInstruction, g_stopsetXmlInstructionName, pnode->m_strName);

         pnode->parse_attributes(cursorInstruction, pparseinfo, true);

         pnodeDocument->m_nodea.add(static_cast < ::pointer < ::xml::node > && >(pnode), pnodeDocument->block_arena(cursor));

      }

      cursor.m_p = pEnd + 2;

   }


   void node::parse_comment(::xml::cursor & cursor, int iKind)
   {

      bool bComment = iKind == e_node_comment;

      auto pEnd = find_text(cursor, bComment ? "-->" : "]]>");

      if (!pEnd)
      {

         throw ::parsing_exception(bComment ? "Not wel-formed Comment" : "Not wel-formed CDATA");

      }

      auto pnode = create_child(iKind, cursor.m_parena);

      // The names refer to their literals: no copy per node.
      pnode->m_strName = bComment ? ::string("#COMMENT") : ::string("#CDATA");

      place_parsed(cursor, pnode->m_strValue, cursor.m_p, pEnd - cursor.m_p);

      m_nodea.add(static_cast < ::pointer < ::xml::node > && >(pnode), block_arena(cursor));

      cursor.m_p = pEnd + 3;

   }


   void node::parse_doctype(::xml::cursor & cursor)
   {

      auto pdocument = m_pdocument;

      skip_space(cursor);

      read_name(cursor);

      skip_space(cursor);

      if (continues_with(cursor, "SYSTEM"))
      {

         cursor.m_p += 6;

         skip_space(cursor);

         read_quoted(cursor);

      }
      else if (continues_with(cursor, "PUBLIC"))
      {

         cursor.m_p += 6;

         skip_space(cursor);

         read_quoted(cursor);

         skip_space(cursor);

         read_quoted(cursor);

      }

      skip_space(cursor);

      if (cursor.at() == '[')
      {

         cursor.m_p++;

         while (!cursor.ended() && cursor.at() != ']')
         {

            if (continues_with(cursor, "<!ENTITY"))
            {

               cursor.m_p += 8;

               skip_space(cursor);

               auto strName = read_name(cursor);

               skip_space(cursor);

               ::string strValue;

               ::string strExternal;

               if (continues_with(cursor, "SYSTEM"))
               {

                  cursor.m_p += 6;

                  skip_space(cursor);

                  strExternal = read_quoted(cursor);

               }
               else if (continues_with(cursor, "PUBLIC"))
               {

                  cursor.m_p += 6;

                  skip_space(cursor);

                  read_quoted(cursor);

                  skip_space(cursor);

                  strExternal = read_quoted(cursor);

               }
               else
               {

                  strValue = read_quoted(cursor);

               }

               if (pdocument && !strValue.is_empty())
               {

                  pdocument->m_straEntityName.add(strName);

                  pdocument->m_straEntityValue.add(strValue);

               }

               if (pdocument && !strExternal.is_empty())
               {

                  pdocument->m_straExternalEntityName.add(strName);

                  pdocument->m_straExternalEntityLiteral.add(strExternal);

               }

            }
            else if (continues_with(cursor, "<!-"))
            {

               expect(cursor, "<!--");

               auto pEnd = find_text(cursor, "-->");

               cursor.m_p = pEnd ? pEnd + 2 : cursor.m_pEnd - 1;

            }

            if (!cursor.ended())
            {

               cursor.m_p++;

            }

         }

         expect(cursor, "]");

         skip_space(cursor);

      }

      expect(cursor, ">");

   }


   void node::parse_attributes(::xml::cursor & cursor, ::xml::parse_info * pparseinfo, bool bInstruction)
   {

      while (true)
      {

         skip_space(cursor);

         if (cursor.ended())
         {

            throw ::parsing_exception("Not wel-formed tag");

         }

         if (*cursor.m_p == '/' || *cursor.m_p == '>' || (bInstruction && continues_with(cursor, "?>")))
         {

            return;

         }

         // A "?" that does not end the instruction names nothing: passed over, or the loop would
         // stay on it for ever.
         if (bInstruction && *cursor.m_p == '?')
         {

            cursor.m_p++;

            continue;

         }

         auto pNameEnd = name_end(cursor, bInstruction ? g_stopsetXmlInstructionAttributeName : g_stopsetXmlAttributeName);

         auto & strValue = parsed_attribute_value(cursor, cursor.m_p, pNameEnd - cursor.m_p);

         cursor.m_p = pNameEnd;

         skip_space(cursor);

         if (cursor.ended())
         {

            throw ::parsing_exception("Not wel-formed tag");

         }

         if (*cursor.m_p != '=')
         {

            continue;

         }

         cursor.m_p++;

         skip_space(cursor);

         if (cursor.ended())
         {

            throw ::parsing_exception("Not wel-formed tag");

         }

         char chQuote = *cursor.m_p;

         if (chQuote == '"' || chQuote == '\'')
         {

            cursor.m_p++;

            const char * p = cursor.m_p;

            while (p < cursor.m_pEnd && *p && *p != chQuote)
            {

               p += (pparseinfo->m_chEscape != '\0' && *p == pparseinfo->m_chEscape && p + 1 < cursor.m_pEnd && p[1]) ? 2 : 1;

            }

            place_text_value(cursor, strValue, cursor.m_p, p, pparseinfo);

            if (p >= cursor.m_pEnd || !*p)
            {

               cursor.m_p = p;

               return;

            }

            cursor.m_p = p + 1;

            continue;

         }

         const char * p = cursor.m_p;

         while (p < cursor.m_pEnd && *p && *p != ' ' && *p != '>' && !(bInstruction && *p == '?'))
         {

            p++;

         }

         place_text_value(cursor, strValue, cursor.m_p, p, pparseinfo);

         cursor.m_p = p;

      }

   }


} // namespace xml
