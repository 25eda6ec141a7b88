#include "veru/international/locale_schema.h"


namespace text
{


   namespace international
   {


      namespace
      {


         // Pairs collected by one pass, appended after it.
         struct pair_list
         {

            ::string_array m_straLocale;
            ::string_array m_straSchema;

         };


      } // namespace


      locale_schema::locale_schema() :
         m_strLocale("_std"),
         m_strSchema("_std")
      {

      }


      locale_schema::~locale_schema()
      {

      }


      bool locale_schema::add_pair(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
      {

         for (::collection::index i = 0; i < m_straLocale.get_count() && i < m_straSchema.get_count(); i++)
         {

            if (m_straLocale.element_at(i) == scopedstrLocale && m_straSchema.element_at(i) == scopedstrSchema)
            {

               return false;

            }

         }

         m_straLocale.add(::string(scopedstrLocale));

         m_straSchema.add(::string(scopedstrSchema));

         return true;

      }


      bool locale_schema::add_locale_variant(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
      {

         if (scopedstrLocale.is_empty() || scopedstrSchema.is_empty())
         {

            return false;

         }

         if (m_strLocale.is_empty())
         {

            m_strLocale = scopedstrLocale;

         }

         if (m_strSchema.is_empty())
         {

            m_strSchema = scopedstrSchema;

         }

         add_pair(scopedstrLocale, scopedstrSchema);

         return true;

      }


      bool locale_schema::has_locale_ci(const ::string & strLocale) const
      {

         return m_straLocale.case_insensitive_find_first(strLocale) >= 0;

      }


      void locale_schema::pad_schema_list(::collection::index iIndex, const ::string & strSchema)
      {

         while (m_straSchema.get_count() <= iIndex)
         {

            m_straSchema.add(strSchema);

         }

      }


      void locale_schema::expand_own_schemas()
      {

         ::collection::index i = 0;

         while (i < m_straLocale.get_count())
         {

            ::string strLocale = m_straLocale.element_at(i);

            i = add_pair(strLocale, strLocale) ? 0 : i + 1;

         }

      }


      void locale_schema::expand_locale_parts()
      {

         ::collection::index i = 0;

         while (i < m_straLocale.get_count())
         {

            pad_schema_list(i, m_strSchema);

            ::string strLocale = m_straLocale.element_at(i);

            ::string strSchema = m_straSchema.element_at(i);

            auto pHyphen = (const char *) __builtin_memchr(strLocale.m_begin, '-', (unsigned long long) strLocale.length());

            if (!pHyphen)
            {

               i++;

               continue;

            }

            ::string strParent(strLocale.m_begin, pHyphen - strLocale.m_begin);

            ::string strPart(pHyphen + 1, strLocale.m_end - pHyphen - 1);

            for (auto & strCandidate : { strParent, strPart })
            {

               if (!strCandidate.is_empty() && !has_locale_ci(strCandidate))
               {

                  m_straLocale.insert_at(i + 1, strCandidate);

                  m_straSchema.insert_at(i + 1, strSchema);

                  // Going on at this entry lists the same as starting over from the first:
                  // the entries before it have all their parts listed already (the list only
                  // grows). Starting over made a long hyphenated id cost a pass per part.
                  i--;

                  break;

               }

            }

            i++;

         }

      }


      void locale_schema::expand(bool bRightToLeft)
      {

         expand_own_schemas();

         expand_locale_parts();

         if (!bRightToLeft)
         {

            return;

         }

         pair_list pairlistOwn;

         pair_list pairlistStd;

         for (::collection::index i = 0; i < m_straLocale.get_count(); i++)
         {

            pad_schema_list(i, m_strSchema);

            const ::string & strSchema = m_straSchema.element_at(i);

            if (strSchema != "_std")
            {

               pairlistOwn.m_straLocale.add(m_straLocale.element_at(i));

               pairlistOwn.m_straSchema.add(rl_schema_id(strSchema));

               pairlistStd.m_straLocale.add(m_straLocale.element_at(i));

               pairlistStd.m_straSchema.add(::string("_std_rl"));

            }

         }

         m_straLocale.append(pairlistOwn.m_straLocale);

         m_straSchema.append(pairlistOwn.m_straSchema);

         m_straLocale.append(pairlistStd.m_straLocale);

         m_straSchema.append(pairlistStd.m_straSchema);

      }


      // No cache: the text is formed each time, so no thread ever waits on a shared map.
      ::string rl_schema_id(const ::scoped_string & scopedstrSchema)
      {

         return ::string(scopedstrSchema) + "_rl";

      }


   } // namespace international


} // namespace text
