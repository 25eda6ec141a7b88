#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/function/function.h"


// Procedures run in order, each time the array is run.
class procedure_array :
   public ::comparable_array < ::function < void() >, const ::function < void() > & >
{
public:


   using base_procedure_array = ::comparable_array < ::function < void() >, const ::function < void() > & >;


   procedure_array() = default;
   // Shares every procedure.
   procedure_array(const procedure_array & procedurea);
   ~procedure_array() override;


   // Shares every procedure; the object's own count and flags stay.
   procedure_array & operator = (const procedure_array & procedurea);


   // Told after each procedure that ran.
   virtual void on_after_procedure();


   // A procedure that throws ends the pass; the rest wait for the next run.
   bool run() override;

   long long finalize() override;


};
