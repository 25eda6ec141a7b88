#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"


namespace regular_expression
{


   class context;
   class result;


   // A compiled pattern that matches and substitutes.
   class regular_expression :
      virtual public ::particle
   {
   public:


      void * m_pImplementation = nullptr;
      ::pointer < ::regular_expression::context > m_pcontext;
      ::string m_strPattern;
      int m_iCaptureCount = 0;


      regular_expression();
      ~regular_expression() override;


      // Stores the pattern; an engine compiles it and answers its capture count.
      virtual long long compile(const ::scoped_string & scopedstrPattern);

      // The base has no engine: throws, naming the subject and the pattern.
      virtual ::pointer < ::regular_expression::result > match(const ::scoped_string & scopedstrSubject);

      // Replaces every match; false when the engine cannot.
      virtual bool replace(const ::scoped_string & scopedstrSubject, const ::scoped_string & scopedstrReplacement, ::string & strOutput);


   };


} // namespace regular_expression
