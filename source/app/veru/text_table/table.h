#pragma once


#include "veru/text_table/locale.h"


namespace text
{


   class context;


   // Locale id -> locale, with the two built-in schemas every lookup falls back to.
   class table :
      virtual public ::particle
   {
   public:


      static constexpr unsigned int bucket_count = 97;


      ::pointer < ::text::schema > m_pschemaEn;
      ::pointer < ::text::schema > m_pschemaStd;
      ::pair_map < ::atom, ::pointer < ::text::locale > > m_maplocale;


      table();
      ~table() override;


      // Makes the locales "en" and "_std", each with its empty schema of the same id.
      void initialize(::particle * pparticle) override;

      // Null when absent; never inserts.
      ::text::locale * find_locale(const ::atom & atomLocale) const;

      // The locale under the id, made empty when missing.
      ::text::locale * get_locale(const ::atom & atomLocale);

      // The first non-empty text along the context's chain; the output is untouched when none.
      bool get(::string & strOutput, const ::text::context * pcontext, const ::atom & atomId) const;

      // The text equals, ignoring ASCII case, the id's text in a schema of the chain short of the built-in "_std".
      bool matches(const ::text::context * pcontext, const ::atom & atomId, const ::scoped_string & scopedstrText) const;

      // Removes a non-empty translation that begins the text, ignoring ASCII case.
      bool begins_ci_eat(const ::text::context * pcontext, const ::atom & atomId, ::string & strText) const;


   protected:


      // Steps 1-4 (with a context), the built-in "en" (always), step 6 (with a context).
      template < typename FUNCTOR >
      bool any_matching_step(const ::text::context * pcontext, FUNCTOR functor) const;


   };


} // namespace text
