#pragma once


#include "veru/text_table/schema.h"
#include "veru/object/pointer.h"


namespace text
{


   // Schema id -> schema. The schemas are separate counted objects: a context's reference
   // keeps one alive after the locale or its table is gone.
   class locale :
      public ::pair_map < ::atom, ::pointer < ::text::schema > >
   {
   public:


      static constexpr unsigned int bucket_count = 255;


      ::atom m_atom;


      locale();
      ~locale() override;


      // Null when absent; never inserts.
      ::text::schema * find_schema(const ::atom & atomSchema) const;

      // The schema under the id, made empty when missing.
      ::text::schema * get_schema(const ::atom & atomSchema);


   };


} // namespace text
