#include "veru/http/header_index.h"

#include "veru/property/property_set.h"


namespace http
{


   namespace
   {


      std::string header_index_key(const ::atom & atom)
      {

         auto str = atom.as_string();

         return std::string(str.c_str(), (size_t) str.length());

      }


   } // namespace


   ::payload & header_index::get_or_add(::property_set & set, const ::atom & atomKey)
   {

      // Header keys are texts; another kind could share a text with one.
      if (!atomKey.is_text())
      {

         return set.get_or_add_property(atomKey);

      }

      // Keys added or removed past the index (the set's count tells) are read again.
      if (&set != m_pset || set.get_count() != m_countIndexed)
      {

         index_set(set);

      }

      auto strKey = header_index_key(atomKey);

      auto i = find_index(set, atomKey, strKey);

      if (i < 0)
      {

         i = set.add_property(atomKey);

         m_mapIndex[strKey] = i;

      }

      m_countIndexed = set.get_count();

      return set.property_at(i);

   }


   void header_index::forget()
   {

      m_pset = nullptr;

      m_countIndexed = 0;

      m_mapIndex.clear();

   }


   void header_index::index_set(::property_set & set)
   {

      m_mapIndex.clear();

      m_pset = &set;

      // From the last to the first, so that a key held twice keeps the place a search finds.
      for (auto i = set.get_count() - 1; i >= 0; i--)
      {

         auto & atom = set.property_at(i).m_atom;

         if (atom.is_text())
         {

            m_mapIndex[header_index_key(atom)] = i;

         }

      }

      m_countIndexed = set.get_count();

   }


   ::collection::index header_index::find_index(::property_set & set, const ::atom & atomKey, const std::string & strKey)
   {

      auto it = m_mapIndex.find(strKey);

      if (it == m_mapIndex.end())
      {

         return -1;

      }

      auto i = it->second;

      if (i < set.get_count() && set.property_at(i).m_atom == atomKey)
      {

         return i;

      }

      // Moved by a change the count did not show.
      i = set.find_index(atomKey);

      if (i < 0)
      {

         m_mapIndex.erase(it);

         return -1;

      }

      it->second = i;

      return i;

   }


} // namespace http
