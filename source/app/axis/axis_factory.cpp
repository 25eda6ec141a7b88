namespace factory { class factory; }


// Registers this component's implementations with the factory it is given.
void axis_factory(::factory::factory *)
{

}
