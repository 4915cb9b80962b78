<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>άγνωστη επιλογή «%1» (δείτε mirelo --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>μη αναμενόμενο όρισμα «%1» (δείτε mirelo --help)</translation>
    </message>
    <message>
        <source>Usage: mirelo [--data-dir]
Find the pool ball that is shown twice on the board.

  --data-dir  keep the hall of fame (HISCORE.DAT) in $XDG_DATA_HOME/mirelo,
              by default ~/.local/share/mirelo, instead of the current
              directory; a missing one is created, and ~/HISCORE.DAT is
              copied into it once. The desktop menu starts the game so.
  --help      print this help and exit
  --version   print the version and exit
</source>
        <extracomment>What mirelo --help prints. The option names, HISCORE.DAT and the paths stay as they are; keep the lines within 80 columns and the descriptions aligned.</extracomment>
        <translation>Χρήση: mirelo [--data-dir]
Βρείτε την μπάλα μπιλιάρδου που εμφανίζεται δύο φορές στο ταμπλό.

  --data-dir  διατήρηση των ρεκόρ (HISCORE.DAT) στο $XDG_DATA_HOME/mirelo,
              από προεπιλογή ~/.local/share/mirelo, αντί για τον τρέχοντα
              κατάλογο· ένας κατάλογος που λείπει δημιουργείται, και το
              ~/HISCORE.DAT αντιγράφεται σε αυτόν μία φορά. Έτσι ξεκινά
              το παιχνίδι το μενού της επιφάνειας εργασίας.
  --help      εμφάνιση αυτής της βοήθειας και έξοδος
  --version   εμφάνιση της έκδοσης και έξοδος
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Invalid filename</source>
        <translation>Μη έγκυρο όνομα αρχείου</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Το αρχείο δεν βρέθηκε</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Πάρα πολλά ανοιχτά αρχεία</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Ο δίσκος είναι γεμάτος</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Δεν επιτρέπεται η πρόσβαση στο αρχείο</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <extracomment>%1 is the system&apos;s error number.</extracomment>
        <translation>Σφάλμα Ε/Ε %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Ανάγνωση πέρα από το τέλος του αρχείου</translation>
    </message>
    <message>
        <source>The high-score file is in use by another program; try again</source>
        <translation>Το αρχείο των ρεκόρ χρησιμοποιείται από άλλο πρόγραμμα· δοκιμάστε ξανά</translation>
    </message>
</context>
<context>
    <name>PlayerDataDirectory</name>
    <message>
        <source>cannot use %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>αδυναμία χρήσης του %1</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>αδυναμία δημιουργίας του %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>αδυναμία ανάγνωσης του %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>αδυναμία εγγραφής του %1</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <extracomment>The reason after &quot;cannot open a display:&quot;; the variables&apos; names stay as they are.</extracomment>
        <translation>δεν έχει οριστεί ούτε η DISPLAY ούτε η WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <extracomment>%1 is the reason, from this catalogue or from Qt.</extracomment>
        <translation>αδυναμία ανοίγματος οθόνης: %1</translation>
    </message>
    <message>
        <source>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <extracomment>The variables&apos; names stay as they are.</extracomment>
        <translation>κανένας κατάλογος δεδομένων: ούτε η XDG_DATA_HOME ούτε η HOME είναι απόλυτη διαδρομή</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>The error box&apos;s text for a failure that carries no message.</extracomment>
        <translation>Άγνωστο σφάλμα</translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>This screen is too small for the whole window: it is shown as small as its text can still be read, and part of it may lie off the screen.</source>
        <extracomment>Shown once when even the smallest readable size of the window is larger than the screen.</extracomment>
        <translation>Αυτή η οθόνη είναι πολύ μικρή για ολόκληρο το παράθυρο: εμφανίζεται τόσο μικρό όσο επιτρέπει η ανάγνωση του κειμένου του, και μέρος του μπορεί να βγαίνει έξω από την οθόνη.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hall of fame</source>
        <translation>Ρεκόρ</translation>
    </message>
    <message>
        <source>New Highscore! Type your name and click OK.</source>
        <extracomment>Over the name box after a game whose total takes a place; OK is the button beside it.</extracomment>
        <translation>Νέο ρεκόρ! Γράψτε το όνομά σας και πατήστε Εντάξει.</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <extracomment>Above the board after the game; %1 is the final score.</extracomment>
        <translation>Η βαθμολογία σας: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Παύση</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Νέο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <extracomment>The Pause button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Παύση (%1)</translation>
    </message>
    <message>
        <source>New game (%1)</source>
        <extracomment>The New game button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Νέο παιχνίδι (%1)</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <extracomment>The Exit button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Έξοδος (%1)</translation>
    </message>
    <message>
        <source>Store your name (%1)</source>
        <extracomment>The OK button&apos;s tooltip beside the name box; %1 is its key, named by the desktop.</extracomment>
        <translation>Αποθήκευση του ονόματός σας (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <extracomment>Screen readers: the name of the number that shows the game&apos;s total so far.</extracomment>
        <translation>Σύνολο</translation>
    </message>
    <message>
        <source>Your score</source>
        <extracomment>Screen readers: the name of the game&apos;s final score.</extracomment>
        <translation>Η βαθμολογία σας</translation>
    </message>
    <message>
        <source>Place %1</source>
        <extracomment>Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.</extracomment>
        <translation>Θέση %1</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Screen readers: the name of the box that switches the sounds on and off.</extracomment>
        <translation>Ήχος</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <extracomment>Screen readers: the name of a turn&apos;s points in the turn column; %1 is the turn, 1 to 15.</extracomment>
        <translation>Γύρος %1</translation>
    </message>
    <message numerus="yes">
        <source>Turn %1: %n points, total %2.</source>
        <extracomment>Screen readers, on T: %1 is the turn (1 to 15), %n the turn&apos;s points left, %2 the total.</extracomment>
        <translation>
            <numerusform>Γύρος %1: %n πόντος, σύνολο %2.</numerusform>
            <numerusform>Γύρος %1: %n πόντοι, σύνολο %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ball %1</source>
        <extracomment>Screen readers: a tile&apos;s name after the ball it shows; %1 is the ball&apos;s number, 1 to 15.</extracomment>
        <translation>Μπάλα %1</translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points. Your score: %1.</source>
        <extracomment>Screen readers, on the game&apos;s last hit: %n the hit&apos;s points, %1 the final score.</extracomment>
        <translation>
            <numerusform>Επιτυχία: %n πόντος. Η βαθμολογία σας: %1.</numerusform>
            <numerusform>Επιτυχία: %n πόντοι. Η βαθμολογία σας: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points, total %1. %2.</source>
        <extracomment>Screen readers, on a hit: %n the hit&apos;s points, %1 the new total, %2 the next ball under the frame (&quot;Ball 3&quot;).</extracomment>
        <translation>
            <numerusform>Επιτυχία: %n πόντος, σύνολο %1. %2.</numerusform>
            <numerusform>Επιτυχία: %n πόντοι, σύνολο %1. %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Miss: %n points left.</source>
        <extracomment>Screen readers, on a wrong click: %n the turn&apos;s points left.</extracomment>
        <translation>
            <numerusform>Αστοχία: απομένει %n πόντος.</numerusform>
            <numerusform>Αστοχία: απομένουν %n πόντοι.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused. The hall of fame shows.</source>
        <extracomment>Screen readers, when Pause is pressed while the board shows.</extracomment>
        <translation>Παύση. Εμφανίζονται τα ρεκόρ.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <extracomment>Screen readers, when Pause is pressed again.</extracomment>
        <translation>Το παιχνίδι συνεχίζεται.</translation>
    </message>
    <message>
        <source>The hall of fame cannot store the character “%1”.</source>
        <extracomment>Said by the name box when the player types a character that the hall of fame&apos;s file (Windows-1250) cannot hold; %1 is that character.</extracomment>
        <translation>Ο χαρακτήρας «%1» δεν μπορεί να αποθηκευτεί στα ρεκόρ.</translation>
    </message>
</context>
</TS>
