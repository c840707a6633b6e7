"""The screens of mixchart as the stream front end writes them, shared by the end-to-end tests."""

MAIN_MENU = (
    "\f                    MIXCHART PROGRAM\n"
    "\n"
    "****************  CONVERSION TYPE MENU  ******************\n"
    "\n"
    "   1 = LOW SIDE INJECTION, DOWN CONVERTER:   Fin>LO>Fout\n"
    "   2 = HIGH SIDE INJECTION, DOWN CONVERTER:  LO>Fin>Fout\n"
    "   3 = LOW SIDEBAND, UP CONVERTER:           LO>Fout>Fin\n"
    "   4 = LOW SIDE INJECTION, UP CONVERTER:     Fout>Fin>LO\n"
    "   5 = HIGH SIDE INJECTION, UP CONVERTER:    Fout>LO>Fin\n"
    "   6 = EXIT PROGRAM\n"
    "   7 = PROGRAM INFORMATION\n"
    "\n"
    "\n"
    "NOTE: USE THE SAME UNITS FOR ALL FREQUENCIES ENTERED, KHZ, MHZ, ETC.\n"
    "\n"
    "TYPE YOUR SELECTION AND PRESS RETURN")

FIXED_MENU = (
    "\f               DOWNCONVERTER: Fin>LO>Fout\n"
    "\n"
    "        PLEASE INDICATE BELOW WHICH OF THE INDICATED\n"
    "        PARAMETERS IS A FIXED FREQUENCY\n"
    "\n"
    "        TYPE IN YOUR CHOICE AND PRESS RETURN OR ENTER\n"
    "\n"
    "        1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT ")

ORDER_RANGE = (
    "\fTHE ORDER OF THE SPUR = M+N, WHERE +/-N*(Fspur)-/+M*(Flo)=Fout\n"
    "THE PERMISSABLE RANGE OF THE ORDER IS 2 MIN AND 20 MAX\n"
    "        ENTER ONLY A WHOLE NUMBER\n"
    "\n")

PRINT_PLOT_MENU = (
    "\f>>>>>>>>>>>>>> PRINT/PLOT DATA MENU <<<<<<<<<<<<<<<<<<<\n"
    "\n"
    "           1 = CALCULATE AND PLOT DATA\n"
    "           2 = CALCULATE AND PRINT DATA AT ONE FREQ\n"
    "           3 = START PROGRAM AT BEGINNING\n"
    "TYPE IN YOUR CHOICE, AND PRESS RETURN? ")

MIN_PROMPT = "        MINIMUM ORDER SPUR=?? "
MAX_PROMPT = "        MAXIMUM ORDER SPUR=?? "
