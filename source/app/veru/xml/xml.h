#pragma once


#include "veru/department/department.h"
#include "veru/string_array/string_array_fwd.h"


namespace xml
{


   class entities;
   class parse_info;
   class disp_option;


   // The XML department: the defaults of every parse that is given no options.
   class xml :
      public ::veru::department
   {
   public:


      ::pointer < ::xml::entities > m_pentities;
      ::pointer < ::xml::disp_option > m_pdispoption;
      ::pointer < ::xml::parse_info > m_pparseinfo;
      ::string_array * m_pstraEntityName = nullptr;
      ::string_array * m_pstraEntityText = nullptr;


      xml();
      ~xml() override;


      // Nothing to start: the department is ready once set up.
      virtual void start_department();
      // Registers the edit items' factory entry, then builds the entity list and the options.
      virtual void initialize_department();


      // The process's department, created and started on first request.
      static ::xml::xml * department();


   };


} // namespace xml
