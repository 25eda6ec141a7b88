#include "veru/text_table/table.h"
#include "veru/text_table/context.h"
#include "veru/string/string.h"


namespace text
{


   namespace
   {


      // Equal byte lengths and equal bytes with ASCII letters folded.
      bool table_equals_ci(const ::string & strA, const ::scoped_string & scopedstrB)
      {

         return strA.length() == scopedstrB.length() && string_order_ci(strA.m_begin, scopedstrB.m_begin, strA.length()) == 0;

      }


   } // namespace


   table::table()
   {

      m_maplocale.init_hash_table(bucket_count);

   }


   table::~table()
   {

   }


   void table::initialize(::particle * pparticle)
   {

      ::particle::initialize(pparticle);

      m_pschemaEn = get_locale("en")->get_schema("en");

      m_pschemaStd = get_locale("_std")->get_schema("_std");

   }


   ::text::locale * table::find_locale(const ::atom & atomLocale) const
   {

      auto pnode = m_maplocale.find_node(atomLocale);

      return pnode ? pnode->m_value.m_p : nullptr;

   }


   ::text::locale * table::get_locale(const ::atom & atomLocale)
   {

      auto & plocale = m_maplocale[atomLocale];

      if (!plocale)
      {

         plocale = ::pointer < ::text::locale >::adopt(new ::text::locale());

         plocale->m_atom = atomLocale;

      }

      return plocale;

   }


   bool table::get(::string & strOutput, const ::text::context * pcontext, const ::atom & atomId) const
   {

      if (!pcontext)
      {

         return false;

      }

      auto visit = [&](const ::text::schema * pschema)
      {

         if (!pschema)
         {

            return false;

         }

         auto strText = pschema->text(atomId);

         if (strText.is_empty())
         {

            return false;

         }

         strOutput = strText;

         return true;

      };

      if (visit(pcontext->m_pschemaDistinct) || visit(pcontext->m_pschema))
      {

         return true;

      }

      for (auto & pschema : pcontext->m_schemaaFallback)
      {

         if (visit(pschema))
         {

            return true;

         }

      }

      return visit(pcontext->m_pschemaLocaleEn) || visit(m_pschemaEn) || visit(pcontext->m_pschemaLocaleStd) || visit(m_pschemaStd);

   }


   template < typename FUNCTOR >
   bool table::any_matching_step(const ::text::context * pcontext, FUNCTOR functor) const
   {

      auto visit = [&](const ::text::schema * pschema)
      {

         return pschema && functor(pschema);

      };

      if (pcontext)
      {

         if (visit(pcontext->m_pschemaDistinct) || visit(pcontext->m_pschema))
         {

            return true;

         }

         for (auto & pschema : pcontext->m_schemaaFallback)
         {

            if (visit(pschema))
            {

               return true;

            }

         }

         if (visit(pcontext->m_pschemaLocaleEn))
         {

            return true;

         }

      }

      if (visit(m_pschemaEn))
      {

         return true;

      }

      return pcontext && visit(pcontext->m_pschemaLocaleStd);

   }


   bool table::matches(const ::text::context * pcontext, const ::atom & atomId, const ::scoped_string & scopedstrText) const
   {

      return any_matching_step(pcontext, [&](const ::text::schema * pschema)
      {

         return table_equals_ci(pschema->text(atomId), scopedstrText);

      });

   }


   bool table::begins_ci_eat(const ::text::context * pcontext, const ::atom & atomId, ::string & strText) const
   {

      return any_matching_step(pcontext, [&](const ::text::schema * pschema)
      {

         auto strPrefix = pschema->text(atomId);

         return !strPrefix.is_empty() && ::string::begins_ci_eat(strText, strPrefix);

      });

   }


} // namespace text
