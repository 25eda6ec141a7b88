#pragma once


#include "veru/object/object.h"


namespace xml
{


   class entities;


   // How a parse treats texts and end tags.
   class parse_info :
      virtual public ::object
   {
   public:


      bool m_bTrim = false;
      bool m_bDecode = true;
      ::pointer < ::xml::entities > m_pentities;
      char m_chEscape = '\\';
      bool m_bTolerateMismatchedEndTags = false;
      ::string m_strReservedA;
      bool m_bReserved = false;
      long long m_iReservedA = 0;
      int m_iReservedB = 0;
      ::string m_strReservedB;
      ::pointer < ::particle > m_pparticleReserved;


      explicit parse_info(::xml::entities * pentities = nullptr);
      ~parse_info() override;


   };


   // Display options, kept for a writer.
   class disp_option :
      virtual public ::object
   {
   public:


      bool m_bFirst = true;
      bool m_bSecond = true;
      char m_chQuote = '"';
      ::pointer < ::xml::entities > m_pentities;
      int m_iReserved = 0;


      explicit disp_option(::xml::entities * pentities = nullptr);
      ~disp_option() override;


   };


} // namespace xml
