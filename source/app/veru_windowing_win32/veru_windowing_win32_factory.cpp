namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void veru_windowing_win32_factory(::factory::factory * pfactory)
{
}
