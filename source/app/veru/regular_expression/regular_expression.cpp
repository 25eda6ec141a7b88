#include "veru/regular_expression/regular_expression.h"
#include "veru/regular_expression/context.h"
#include "veru/regular_expression/result.h"
#include "veru/exception/exception.h"


namespace regular_expression
{


   regular_expression::regular_expression()
   {

   }


   regular_expression::~regular_expression()
   {

   }


   long long regular_expression::compile(const ::scoped_string & scopedstrPattern)
   {

      m_strPattern = scopedstrPattern;

      return 0;

   }


   ::pointer < ::regular_expression::result > regular_expression::match(const ::scoped_string & scopedstrSubject)
   {

      // The wording is the framework's own ("runned").
      ::string strMessage = "missing \"" + ::string(scopedstrSubject) + "\" runned by regular expression \"" + m_strPattern + "\"";

      throw ::exception(error_failed, strMessage);

   }


   bool regular_expression::replace(const ::scoped_string & scopedstrSubject, const ::scoped_string & scopedstrReplacement, ::string & strOutput)
   {

      return false;

   }


} // namespace regular_expression
