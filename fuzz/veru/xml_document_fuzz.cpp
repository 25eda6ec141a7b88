#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"
#include "veru/xml/document.h"
#include "veru/xml/entities.h"
#include "veru/xml/parse_info.h"
#include "veru/xml/xml.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>


namespace
{


   // Every node is its parent's child and belongs to the document; names and attributes read.
   void walk(::xml::document * pdocument)
   {

      std::vector < ::xml::node * > nodea{ pdocument };

      while (!nodea.empty())
      {

         auto pnode = nodea.back();

         nodea.pop_back();

         pnode->get_name();

         pnode->get_value();

         // Each attribute name is held once: looking it up finds its own value.
         for (auto & attribute : pnode->m_attributea)
         {

            if (pnode->attribute(attribute.m_strName) != &attribute.m_strValue)
            {

               __builtin_trap();

            }

         }

         for (long long iChild = 0; iChild < pnode->m_nodea.get_count(); iChild++)
         {

            auto pnodeChild = pnode->child_at(iChild);

            if (pnodeChild->m_pnodeParent != pnode || pnode->get_child_index(pnodeChild) != iChild)
            {

               __builtin_trap();

            }

            nodea.push_back(pnodeChild);

         }

      }

   }


   // The first byte picks the options; the rest is the text.
   void parse(const ::scoped_string & scopedstr, unsigned char uchOptions)
   {

      ::xml::parse_info parseinfo(::xml::xml::department()->m_pentities);

      parseinfo.m_bTrim = (uchOptions & 1) != 0;

      parseinfo.m_bDecode = (uchOptions & 2) != 0;

      parseinfo.m_bTolerateMismatchedEndTags = (uchOptions & 4) != 0;

      auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());

      try
      {

         pdocument->load(scopedstr, &parseinfo);

      }
      catch (const ::exception &)
      {

      }

      walk(pdocument);

   }


   // The buffer form writes at most its capacity and a NUL.
   void decode_into_buffer(const ::string & str, int iCapacity)
   {

      auto & entities = *::xml::xml::department()->m_pentities;

      auto p = std::make_unique < char[] >((size_t) iCapacity + 1);

      auto iWritten = entities.decode_entities(str.c_str(), p.get(), iCapacity);

      if (iWritten < 0 || iWritten > iCapacity || p[(size_t) iWritten] != '\0')
      {

         __builtin_trap();

      }

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   if (iSize < 1)
   {

      return 0;

   }

   ::scoped_string scopedstr((const char *) pData + 1, (long long) iSize - 1);

   parse(scopedstr, pData[0]);

   ::string str(scopedstr);

   ::xml::xml::department()->m_pentities->decode_entities(str.c_str());

   decode_into_buffer(str, pData[0] % 32);

   return 0;

}
