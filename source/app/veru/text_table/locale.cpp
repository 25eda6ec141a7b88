#include "veru/text_table/locale.h"


namespace text
{


   locale::locale()
   {

      init_hash_table(bucket_count);

   }


   locale::~locale()
   {

   }


   ::text::schema * locale::find_schema(const ::atom & atomSchema) const
   {

      auto pnode = find_node(atomSchema);

      return pnode ? pnode->m_value.m_p : nullptr;

   }


   ::text::schema * locale::get_schema(const ::atom & atomSchema)
   {

      auto & pschema = operator [](atomSchema);

      if (!pschema)
      {

         pschema = ::pointer < ::text::schema >::adopt(new ::text::schema());

         pschema->m_atom = atomSchema;

      }

      return pschema;

   }


} // namespace text
